#pragma once

class BinaryMessenger;
class QWidget;

// The app's entry, run once by the host's UI engine with the app's end of the engine's
// messenger and the view the app lives in. It returns as soon as the app is set up; the host's
// event loop runs it from then on.
void appMain(BinaryMessenger& messenger, QWidget& view);
