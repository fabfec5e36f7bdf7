#pragma once

#include <QAbstractAnimation>
#include <QList>
#include <QPointer>

#include "shell/frame_dispatcher.h"

// Frames of a Qt Widgets app: painting of the top-level windows and their running animations.
// Stopping disables updates and pauses the animations; restoring resumes exactly those. Popups
// and tool tips are not windows in sight.
class WidgetFrameDispatcher : public FrameDispatcher {
 public:
  void stopFrames() override;
  void restoreFrames() override;
  void requestFrame() override;
  bool hasWindowInSight() const override;

 private:
  QList<QPointer<QAbstractAnimation>> pausedAnimations_;
};
