#pragma once

class QWebEnginePage;

// What every embedded web page of the app is held to: no device permission, no file-system
// access, no access from local content to files or remote addresses, no plugins.
void applyWebPagePolicy(QWebEnginePage& page);
