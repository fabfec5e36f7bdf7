/*
 * Checks when rendering is paused and resumed. The controller tests use a dispatcher that only
 * counts calls, with a 200 ms delay, so they show the timing without any window; the last two
 * tests run the real dispatcher on widgets.
 */
#include "shell/render_pause_controller.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QVariantAnimation>
#include <QWidget>

#include "shell/widget_frame_dispatcher.h"
#include "test_support.h"

namespace {

// Nothing is really stopped here. A test sets inSight itself to play a window being shown or gone.
struct RecordingDispatcher : FrameDispatcher {
  int stops = 0, restores = 0, frames = 0;
  bool inSight = false;
  void stopFrames() override { ++stops; }
  void restoreFrames() override { ++restores; }
  void requestFrame() override { ++frames; }
  bool hasWindowInSight() const override { return inSight; }
};

// The controller refers to the dispatcher and throttler, so they are declared before it. Each test
// gets a new fixture, so the counts start at zero.
struct RenderPause : testing::Test {
  RecordingDispatcher dispatcher;
  KeyedThrottler throttler;
  RenderPauseController controller{dispatcher, throttler, 200ms};
};

TEST_F(RenderPause, RestoringBeforeTheDelayNeverPauses) {
  controller.schedulePauseRendering();
  spinFor(100ms);
  controller.resumeRenderingNow();
  // The wait goes on to 400 ms after the schedule, well past the 200 ms at which the pause was
  // due.
  spinFor(300ms);
  EXPECT_FALSE(controller.isPaused());
  EXPECT_EQ(dispatcher.stops, 0);
}

TEST_F(RenderPause, PausesAfterTheDelayAndResumesAtOnce) {
  controller.schedulePauseRendering();
  ASSERT_TRUE(waitUntil([&] { return controller.isPaused(); }, 2s));
  EXPECT_EQ(dispatcher.stops, 1);
  controller.resumeRenderingNow();
  EXPECT_FALSE(controller.isPaused());
  EXPECT_EQ(dispatcher.restores, 1);
  EXPECT_EQ(dispatcher.frames, 1);
}

TEST_F(RenderPause, ASecondScheduleDoesNotMoveThePauseLater) {
  QElapsedTimer clock;
  clock.start();
  controller.schedulePauseRendering();
  spinFor(150ms);
  controller.schedulePauseRendering();
  ASSERT_TRUE(waitUntil([&] { return controller.isPaused(); }, 2s));
  // The pause is due 200 ms after the first schedule. Had the second one restarted the delay, it
  // would come at 150 + 200 = 350 ms, over the limit.
  EXPECT_LT(clock.elapsed(), 340);
}

TEST_F(RenderPause, APauseDueWhileAWindowIsInSightKeepsItPainting) {
  dispatcher.inSight = true;
  controller.resumeThenSchedulePause();
  // Twice the delay, so the pause has come due and was turned down because of the window.
  spinFor(400ms);
  EXPECT_FALSE(controller.isPaused());
  EXPECT_EQ(dispatcher.stops, 0);
  // Once the window is gone, the next scheduled pause stops the frames.
  dispatcher.inSight = false;
  controller.schedulePauseRendering();
  EXPECT_TRUE(waitUntil([&] { return controller.isPaused(); }, 2s));
}

TEST_F(RenderPause, EnsureRenderingRequestsAFrameWhenRunning) {
  controller.ensureRendering();
  EXPECT_EQ(dispatcher.frames, 1);
  // Rendering was never paused, so there is nothing to restore and only a frame is asked for.
  EXPECT_EQ(dispatcher.restores, 0);
}

TEST(WidgetFrameDispatcher, PausesAndResumesRunningAnimations) {
  QWidget window;
  window.show();
  auto* animation = new QVariantAnimation(&window);
  // Ten seconds keep the animation from finishing by itself before its state is checked.
  animation->setDuration(10000);
  animation->setStartValue(0);
  animation->setEndValue(1);
  animation->start();

  WidgetFrameDispatcher dispatcher;
  dispatcher.stopFrames();
  EXPECT_FALSE(window.updatesEnabled());
  EXPECT_EQ(animation->state(), QAbstractAnimation::Paused);
  dispatcher.restoreFrames();
  EXPECT_TRUE(window.updatesEnabled());
  EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
}

TEST(WidgetFrameDispatcher, AWindowIsInSightWhileShown) {
  WidgetFrameDispatcher dispatcher;
  QWidget window;
  // A widget that exists but was never shown does not count.
  EXPECT_FALSE(dispatcher.hasWindowInSight());
  window.show();
  EXPECT_TRUE(dispatcher.hasWindowInSight());
  window.hide();
  EXPECT_FALSE(dispatcher.hasWindowInSight());
}

}  // namespace
