#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

#include "controls/pull_to_refresh.h"
#include "test_support.h"

// Turns the wheel up at the top of the list far enough to arm its pull to refresh (for programs
// that link the shared controls).
inline void pullDown(QAbstractScrollArea& list) {
  QWidget* viewport = list.viewport();
  turnWheel(*viewport, QPoint(viewport->width() / 2, 10),
            PullToRefresh::wheelStepsToArm(viewport->height()));
}
