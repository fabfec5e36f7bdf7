#pragma once

#include <QColor>

#include "controls/look.h"

// Texts and icons drawn straight on the sign-in screens' background (the primary gradient and
// brand pane in light themes, the dark surface in dark ones): on-primary in a light theme,
// on-surface in a dark one.
QColor authForeground(const Look& look);
