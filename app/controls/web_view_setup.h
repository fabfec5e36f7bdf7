#pragma once

class QUrl;
class QWebEnginePage;

// What every embedded web page of the app is held to: no device permission, no file-system
// access, no access from local content to files or remote addresses, no plugins.
void applyWebViewSetup(QWebEnginePage& page);
// Addresses a web view must never open: file, data and javascript ones.
bool isRefusedWebAddress(const QUrl& url);
