#pragma once

#include <chrono>

#include "base/keyed_throttler.h"
#include "shell/frame_dispatcher.h"

// Stops frame production 5 s after the window goes out of sight and restores it as soon as the
// window, the tray icon or the app becomes active again. A pause that comes due while a window
// is in sight does nothing.
class RenderPauseController {
 public:
  static constexpr std::chrono::milliseconds kPauseDelay = 5s;

  RenderPauseController(FrameDispatcher& dispatcher, KeyedThrottler& throttler,
                        std::chrono::milliseconds pauseDelay = kPauseDelay);

  bool isPaused() const { return paused_; }

  void pauseRendering();
  void resumeRendering();
  void resumeRenderingNow();
  void schedulePauseRendering();
  void resumeThenSchedulePause();
  void ensureRendering();

 private:
  FrameDispatcher& dispatcher_;
  KeyedThrottler& throttler_;
  std::chrono::milliseconds pauseDelay_;
  bool paused_ = false;
};
