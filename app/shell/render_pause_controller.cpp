/*
 * Turns frame production off and on around one flag: paused_ flips together with the dispatcher's
 * frames, so a repeated pause or resume does nothing. Delayed pauses share one throttler key,
 * which two of the resuming calls cancel first.
 */
#include "shell/render_pause_controller.h"

#include "base/app_logger.h"

RenderPauseController::RenderPauseController(FrameDispatcher& dispatcher, KeyedThrottler& throttler,
                                             std::chrono::milliseconds pauseDelay)
    : dispatcher_(dispatcher), throttler_(throttler), pauseDelay_(pauseDelay) {}

void RenderPauseController::pauseRendering() {
  // The pause is for a window out of sight: one still shown (after a tray choice, say) keeps
  // painting.
  if (paused_ || dispatcher_.hasWindowInSight()) return;
  paused_ = true;
  dispatcher_.stopFrames();
  appLog(QStringLiteral("pause"));
}

void RenderPauseController::resumeRendering() {
  if (!paused_) return;
  paused_ = false;
  dispatcher_.restoreFrames();
  // Asked for explicitly, so that a frame follows the restore without waiting for another change.
  dispatcher_.requestFrame();
  appLog(QStringLiteral("resume"));
}

void RenderPauseController::resumeRenderingNow() {
  // Cancelled first, or a pause already scheduled could still come due after this resume.
  throttler_.cancel(FunctionTag::renderPause);
  resumeRendering();
}

void RenderPauseController::schedulePauseRendering() {
  throttler_.call(
      FunctionTag::renderPause, [this] { pauseRendering(); }, false, pauseDelay_);
}

void RenderPauseController::resumeThenSchedulePause() {
  resumeRendering();
  schedulePauseRendering();
}

// When nothing is paused resumeRendering would return early, so the frame is requested here
// directly.
void RenderPauseController::ensureRendering() {
  throttler_.cancel(FunctionTag::renderPause);
  if (paused_)
    resumeRendering();
  else
    dispatcher_.requestFrame();
}
