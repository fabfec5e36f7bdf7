/*
 * Checks how the host's window calls reach the app and lead to one single exit. A MessengerLink
 * joins the two sides: the host's MethodChannel sends a call, WindowExt answers it and informs its
 * listeners, and an ExitSequence hooked up as a listener ends the app once.
 */
#include <gmock/gmock.h>

#include <optional>

#include "platform/messenger_link.h"
#include "platform/method_channel.h"
#include "shell/exit_sequence.h"
#include "shell/window_ext.h"
#include "test_support.h"

namespace {

// Waits for the asynchronous reply. A reply that never comes is returned as an error, so the
// caller's comparison fails and no empty optional is read.
MethodResult callAndWait(MethodChannel& channel, const QString& method) {
  std::optional<MethodResult> result;
  channel.invokeMethod(method, {}, [&](const MethodResult& reply) { result = reply; });
  EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
  return result.value_or(MethodResult::error("noReply", "no reply"));
}

TEST(WindowExt, HandsShouldTerminateToEveryListener) {
  MessengerLink link;
  WindowExt windowExt(link.app());
  MethodChannel host("window_ext", link.host());
  int first = 0;
  int second = 0;
  Subscription firstListening = windowExt.addListener([&] { ++first; });
  Subscription secondListening = windowExt.addListener([&] { ++second; });

  EXPECT_EQ(callAndWait(host, "shouldTerminate"), MethodResult::success());
  // Answered with success but not passed on to these listeners: both counts are still 1 below.
  // Method names are matched by exact case.
  EXPECT_EQ(callAndWait(host, "taskbarCreated"), MethodResult::success());
  EXPECT_TRUE(callAndWait(host, "ShouldTerminate").isNotImplemented());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  secondListening.reset();
  callAndWait(host, "shouldTerminate");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(WindowExt, ShouldTerminateRunsTheExitSequenceOnceHoweverOftenTheHostAsks) {
  MessengerLink link;
  WindowExt windowExt(link.app());
  int exits = 0;
  ExitSequence exitSequence(
      ExitSteps{}, [&] { ++exits; }, [] {});
  Subscription listening = windowExt.addListener([&] { exitSequence.handleExit(); });

  MethodChannel host("window_ext", link.host());
  // Sent twice without waiting, so the second request can arrive while the exit is already under
  // way.
  host.invokeMethod("shouldTerminate");
  host.invokeMethod("shouldTerminate");
  EXPECT_TRUE(waitUntil([&] { return exits > 0; }));
  // Gives the second request time to arrive before the count is checked.
  spinFor(20ms);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(exitSequence.isExiting());
  exitSequence.handleExit();
  EXPECT_EQ(exits, 1);
}

}  // namespace
