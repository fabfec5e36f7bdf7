#pragma once

class QWebEnginePage;

// What every embedded web page of the app is held to: no file-system access, no access from local
// content to files or remote addresses, no plugins, no screen capture. Device permissions are the
// page's own (EngineWebPage).
void applyWebPagePolicy(QWebEnginePage& page);
