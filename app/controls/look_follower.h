#pragma once

#include <functional>

#include "controls/look.h"

class QWidget;

// The one way a widget keeps what it shows in step with the app: apply runs now and again after
// every change of the colour scheme (theme mode, seed colour, variant, pure black, the system's
// brightness), the text scale or the language, for as long as the widget lives. Painted controls
// instead read lookOf(*this) and appMessages() when they paint: every change repaints them.
void followLook(QWidget& widget, std::function<void(const Look&)> apply);

// Runs the followers of every widget that exists, parents before children (kept pages, open
// sheets and dialogs alike), then lays out every item view again and repaints every widget. The
// app's theme and locale bindings call it after each change they apply.
void broadcastLookChange();

// Runs the followers of a widget and its descendants again. A widget moved under a parent with
// another style sheet is polished anew, and Qt then gives it back the palette it had when it was
// first styled: the mover calls this afterwards.
void refreshLook(QWidget& root);
