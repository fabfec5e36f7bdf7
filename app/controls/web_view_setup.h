#pragma once

class QWebEnginePage;

// Locks down a page that shows outside content: every device permission request is refused,
// and its documents reach neither local files nor other origins through file access.
void applyWebViewSafety(QWebEnginePage& page);
