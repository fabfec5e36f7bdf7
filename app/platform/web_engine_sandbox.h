#pragma once

// Web pages are outside content, and the web engine cannot run its sandbox for root: run as root,
// a renderer fault would be a root compromise, inherited by every program the app starts. So
// root is shown no web page, unless the user turned the sandbox off themselves by setting
// QTWEBENGINE_DISABLE_SANDBOX; the app never sets it.
bool webPagesRefusedToRoot();
