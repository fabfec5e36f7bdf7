/*
 * Tests when a profile set-up is needed and how it runs. The pipeline reads the wanted state,
 * sends it through configure, and on success refreshes and remembers it as applied; here these
 * steps are lambdas over fixture members, so a test changes state, reply or delay and then looks
 * at what was recorded. The later tests take the parts alone: the error handling of safeRun, the
 * comparison that decides whether a state needs a new set-up, and the list of error texts that
 * still count as success.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QElapsedTimer>

#include "core/safe_run.h"
#include "core/setup_decision.h"
#include "core/setup_pipeline.h"
#include "model/loading_notifier.h"
#include "recording_shell.h"
#include "test_support.h"

namespace {

// The update date is a small number here, and raising it is the simplest change that calls for a
// new set-up.
SetupState stateOf(qint64 id, qint64 updated = 1) {
  SetupState state;
  state.profileId = id;
  state.profileLastUpdateDate = updated;
  return state;
}

// The set-up steps over a state the test changes; configure answers with `reply` after `delay`.
class SetupPipelineTest : public ::testing::Test {
 protected:
  SetupPipelineTest() : loading(LoadingTag::proxies), pipeline(steps(), shell, &loading) {}

  SetupSteps steps() {
    SetupSteps result;
    result.currentProfileId = [this] { return state.profileId; };
    result.readSetupState = [this](std::optional<qint64>) -> QCoro::Task<SetupState> {
      co_return state;
    };
    result.prepare = []() -> QCoro::Task<bool> { co_return true; };
    result.configure = [this](SetupState sent,
                              std::function<void()> onSent) -> QCoro::Task<std::optional<QString>> {
      configured.append(sent);
      // The callback fires before the delay, because the request is already out while its answer
      // is still pending.
      if (onSent) onSent();
      if (delay > 0ms) co_await QCoro::sleepFor(delay);
      co_return reply;
    };
    result.refresh = [this]() -> QCoro::Task<> {
      ++refreshes;
      co_return;
    };
    return result;
  }

  void apply(bool force, bool silence = true) {
    await(pipeline.applyProfile(ApplyRequest{force, silence, {}}));
  }

  SetupState state = stateOf(5);
  // An empty text is success, any other text is the core's error, and nullopt means that no answer
  // came.
  std::optional<QString> reply = QString();
  std::chrono::milliseconds delay{0};
  QList<SetupState> configured;
  int refreshes = 0;
  RecordingShell shell;
  LoadingNotifier loading;
  // Declared last, so the members its steps refer to exist before it is built and are destroyed
  // after it.
  SetupPipeline pipeline;
};

TEST_F(SetupPipelineTest, UnforcedAppliesRunOnlyOnAChangeAfterTheFirstForcedOne) {
  // Nothing has been applied yet, and setupStateChanged gives false against nullopt, so an
  // unforced call does not reach configure.
  apply(false);
  EXPECT_TRUE(configured.isEmpty());
  apply(true);
  apply(false);
  EXPECT_EQ(configured.size(), 1);
  EXPECT_EQ(refreshes, 1);
  state.profileLastUpdateDate = 2;
  apply(false);
  EXPECT_EQ(configured.size(), 2);
  EXPECT_EQ(pipeline.lastAppliedState(), state);
}

TEST_F(SetupPipelineTest, AFailedSetUpIsShownAndRetriedByTheNextUnforcedApply) {
  apply(true);
  state.profileLastUpdateDate = 2;
  reply = QStringLiteral("proxy group not found");
  apply(false);
  EXPECT_EQ(shell.messages, QStringList{QStringLiteral("proxy group not found")});
  EXPECT_EQ(refreshes, 1);
  // The applied state stays at date 1 while the wanted one has 2. They still differ, which is what
  // makes the next unforced apply try again.
  EXPECT_EQ(pipeline.lastAppliedState(), stateOf(5, 1));

  // This error is a tolerated one: no message is added, the refresh runs and the state counts as
  // applied.
  reply = QStringLiteral("YAML: unmarshal errors in line 3");
  apply(false);
  EXPECT_EQ(configured.size(), 3);
  EXPECT_EQ(shell.messages.size(), 1);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(pipeline.lastAppliedState(), state);
}

TEST_F(SetupPipelineTest, NoReplyToTheSetUpIsAFailureAndNotApplied) {
  apply(true);
  state.profileLastUpdateDate = 2;
  reply = std::nullopt;
  apply(false);
  EXPECT_EQ(shell.messages, QStringList{QStringLiteral("The core did not answer the set-up")});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(pipeline.lastAppliedState(), stateOf(5, 1));
  // The unanswered state was not remembered as applied, so an unforced call sends it again and
  // makes the third entry.
  apply(false);
  EXPECT_EQ(configured.size(), 3);
}

TEST_F(SetupPipelineTest, RequestsDuringARunFoldIntoOneReRunWithTheNewestState) {
  apply(true);
  delay = 150ms;
  int doneCallbacks = 0;
  // A QCoro task starts running when it is called, so this one is already waiting inside
  // configure, with date 1 sent, when the state changes below.
  auto first = pipeline.applyProfile(ApplyRequest{true, true, {}});
  state.profileLastUpdateDate = 7;
  auto second = pipeline.applyProfile(ApplyRequest{false, true, [&] { ++doneCallbacks; }});
  state.profileLastUpdateDate = 8;
  auto third = pipeline.applyProfile(ApplyRequest{false, true, [&] { ++doneCallbacks; }});
  await(std::move(third));
  await(std::move(second));
  await(std::move(first));
  // Three set-ups in all: the apply at the top, the first request, and one re-run that serves the
  // second and third together. The re-run reads the state when it begins, so it sends date 8 and
  // never 7, and it still calls back both requesters.
  ASSERT_EQ(configured.size(), 3);
  EXPECT_EQ(configured.last().profileLastUpdateDate, 8);
  EXPECT_EQ(doneCallbacks, 2);
}

TEST_F(SetupPipelineTest, BusyFlagShowsAtLeastASecondUnlessSilent) {
  apply(true);
  QElapsedTimer clock;
  clock.start();
  apply(true, false);
  // The apply has already returned, yet the flag is up: it outlives a run that takes less than a
  // second.
  EXPECT_TRUE(loading.state());
  EXPECT_TRUE(waitUntil([&] { return !loading.state(); }, 3s));
  EXPECT_GE(clock.elapsed(), 1000);

  apply(true, true);
  EXPECT_FALSE(loading.state());
}

TEST(SafeRunTest, FailuresGoToADialogWhenNotSilentAndGiveNoResult) {
  RecordingShell shell;
  QStringList calls;
  SafeRunOptions options;
  options.silence = false;
  options.before = [&] { calls.append("before"); };
  options.after = [&] { calls.append("after"); };
  const std::optional<int> result = await(safeRun<int>(
      shell, []() -> QCoro::Task<int> { throw std::runtime_error("broken"); }, options));
  // The exception does not travel out of await. Its what() text goes to the dialog, the result is
  // empty, and after is still called.
  EXPECT_FALSE(result);
  EXPECT_EQ(shell.dialogs, QStringList{QStringLiteral("broken")});
  EXPECT_EQ(calls, (QStringList{"before", "after"}));
  EXPECT_EQ(await(safeRun<int>(shell, []() -> QCoro::Task<int> { co_return 4; })), 4);
}

TEST(SetupDecisionTest, ChangesThatNeedASetUp) {
  const SetupState base = stateOf(1);
  Rule rule;
  rule.value = QStringLiteral("DOMAIN,a.example,DIRECT");
  Script script;
  script.id = 9;
  struct Case {
    const char* name;
    std::function<void(SetupState&)> change;
    bool changed;
  };
  // A change counts only if the current mode uses the changed part. A script matters only under
  // the script type, so the standard case gives false; the type alone changes nothing while there
  // are no rules and no script; dns matters only while overrideDns is set.
  const QList<Case> cases{
      {"nothing", [](SetupState&) {}, false},
      {"profile", [](SetupState& s) { s.profileId = 2; }, true},
      {"update date", [](SetupState& s) { s.profileLastUpdateDate = 9; }, true},
      {"rules, standard", [&](SetupState& s) { s.addedRules = {rule}; }, true},
      {"script, standard", [&](SetupState& s) { s.script = script; }, false},
      {"type and script",
       [&](SetupState& s) {
         s.overwriteType = OverwriteType::script;
         s.script = script;
       },
       true},
      {"type only", [](SetupState& s) { s.overwriteType = OverwriteType::script; }, false},
      {"dns, no override", [](SetupState& s) { s.dns.ipv6 = false; }, false},
      {"override on", [](SetupState& s) { s.overrideDns = true; }, true},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy of base, so the changes do not add up.
    SetupState next = base;
    c.change(next);
    EXPECT_EQ(setupStateChanged(next, base), c.changed) << c.name;
  }
  SetupState overriding = base;
  overriding.overrideDns = true;
  SetupState changedDns = overriding;
  changedDns.dns.ipv6 = false;
  EXPECT_TRUE(setupStateChanged(changedDns, overriding));
  SetupState scripted = base;
  scripted.overwriteType = OverwriteType::script;
  // The reverse of the table's rules case: under the script type, added rules are ignored.
  SetupState otherRules = scripted;
  otherRules.addedRules = {rule};
  EXPECT_FALSE(setupStateChanged(otherRules, scripted));
  // With no applied state there is nothing to differ from, so the first set-up has to be forced.
  EXPECT_FALSE(setupStateChanged(base, std::nullopt));
}

TEST(SetupDecisionTest, ToleratedSetupErrors) {
  for (const char* text :
       {"Configuration file /x is EMPTY", "yaml: unmarshal errors", "UnmarshalRawConfig error",
        "cannot unmarshal !!seq into config.RawConfig", "CreateFile c:\\x",
        "The system cannot find the file specified",
        "stat /home/u/.config/mihomo/config.yaml: no such file or directory"})
    EXPECT_TRUE(isToleratedSetupError(QString::fromUtf8(text))) << text;
  // A missing file is not tolerated as such: the short stat message stays a real error, unlike the
  // full one about config.yaml above. The empty text, which means success, is not classed as a
  // tolerated error either.
  for (const char* text : {"proxy group not found", "stat /x: no such file", ""})
    EXPECT_FALSE(isToleratedSetupError(QString::fromUtf8(text))) << text;
}

}  // namespace
