#pragma once

class QWidget;

// The App library's entry, called once by the host with the view the app lives in, which owns
// the app from then on. When it returns, the login item and the platform services are in place
// (the window extension is the shared one) and the host's event loop runs the app.
void appMain(QWidget& view);

// Called by the host before it makes its application object: the allocator's settings, and what
// the web engine must know before it comes into the process with the first web page (the chat
// pages' URL schemes).
void prepareAppProcess();
