#pragma once

class QUrl;

// Addresses a web view must never open: file, data and javascript ones.
bool isRefusedWebAddress(const QUrl& url);
