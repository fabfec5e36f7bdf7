#include <csignal>

#include "app_controller_fixture.h"

namespace {

TEST_F(AppControllerTest, StartSetsUpThenSamplesTrafficEveryTwoSecondsUntilStopResets) {
  // The object is serialised before it is wrapped, so the reply's data is a JSON string holding an
  // object and not the object itself; it must still arrive as Traffic{30, 40}.
  const Json total = Json(Json{{"up", 30}, {"down", 40}}.dump());
  connect({{"methods", {{"getTotalTraffic", {{"data", total}}}}}});
  addProfile(7101);

  await(controller.updateStatus(true, true));
  EXPECT_FALSE(controller.startUpActionPending());
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  // The stand-in deciphered config.yaml: the profile's group came back from it.
  EXPECT_TRUE(waitUntil([&] {
    return findGroupByName(container.read(groupsProvider), QStringLiteral("Proxy")) != nullptr;
  }));
  QFile config(home.filePath(QStringLiteral("config.yaml")));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  // The group above proves that the core could read the file; this proves that the proxy names in
  // it are not plain text on disk.
  EXPECT_FALSE(config.readAll().contains("Tokyo 1"));
  // The listener request may reach the core after updateStatus has finished, so it is polled for
  // before the order is compared.
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 1; }));
  EXPECT_LT(indexOf("setupConfig"), indexOf("startListener"));

  ASSERT_TRUE(waitUntil([&] { return count("getTraffic") == 1; }));
  // The clock starts only once the first sample has been noticed, so the measured gap can be a
  // little shorter than the real one. The limit of 1800 ms leaves 200 ms for that under the
  // two-second period.
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(waitUntil([&] { return count("getTraffic") == 2; }, 5s));
  EXPECT_GE(clock.elapsed(), 1800);
  EXPECT_TRUE(waitUntil([&] { return container.read(totalTrafficProvider) == Traffic{30, 40}; }));
  // Equal samples are kept once.
  EXPECT_EQ(container.read(trafficsProvider).size(), 1);
  EXPECT_TRUE(container.read(runTimeProvider).has_value());

  await(controller.updateStatus(false));
  // Checked without polling: the stop request has to be with the core by the time the awaited stop
  // ends, while resetTraffic below may come later.
  EXPECT_EQ(count("stopListener"), 1);
  EXPECT_TRUE(container.read(trafficsProvider).isEmpty());
  EXPECT_EQ(container.read(totalTrafficProvider), Traffic{});
  EXPECT_FALSE(container.read(runTimeProvider));
  EXPECT_FALSE(periodic.isFastActive());
  // One start and one stop together call the refresh callback once.
  EXPECT_EQ(subscriptionRefreshes, 1);
  EXPECT_TRUE(waitUntil([&] { return count("resetTraffic") == 1; }));
}

TEST_F(AppControllerTest, BurstsGiveOneSetUpAndAFailedSetUpIsRetried) {
  connect();
  addProfile(7102);
  applyUnforced();  // nothing before the first forced apply
  EXPECT_EQ(count("setupConfig"), 0);
  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  EXPECT_EQ(count("setupConfig"), 1);

  // The new update date makes the set-up state differ from the applied one. Without it an unforced
  // apply would have nothing to do.
  touchProfile(7102);
  // Both applies are started before either is awaited, and the later one is awaited first. They
  // share one set-up, so the count goes from 1 to 2 and not to 3.
  auto first = controller.applyProfile(ApplyRequest{});
  auto second = controller.applyProfile(ApplyRequest{});
  await(std::move(second));
  await(std::move(first));
  EXPECT_EQ(count("setupConfig"), 2);

  // The profile file is gone: the build fails before setupConfig and is shown.
  QFile::remove(profilePath(7102));
  touchProfile(7102);
  applyUnforced();
  ASSERT_EQ(shell.messages.size(), 1);
  EXPECT_TRUE(shell.messages[0].contains(QStringLiteral("7102.yaml")))
      << shell.messages[0].toStdString();
  EXPECT_EQ(count("setupConfig"), 2);

  // Only the file comes back; the profile is not touched again. The third set-up therefore runs
  // only because the failed attempt was not remembered as applied.
  writeProfileFile(7102);
  applyUnforced();
  EXPECT_EQ(count("setupConfig"), 3);
  EXPECT_EQ(shell.messages.size(), 1);
}

// Replies are awaited briefly, for a stand-in core that leaves one method unanswered.
class AppControllerUnansweredTest : public AppControllerTest {
 protected:
  AppControllerUnansweredTest() : AppControllerTest(briefReplies()) {}

  // Static because it runs while the base class is still to be constructed, when no member of this
  // object may be used yet.
  static CoreTiming briefReplies() {
    CoreTiming timing;
    timing.requestTimeout = 1500ms;
    return timing;
  }

  // A file that cannot be opened and an empty file both give an empty array, so a comparison does
  // not tell them apart.
  QByteArray configFile() const {
    QFile file(home.filePath(QStringLiteral("config.yaml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // After a set-up that succeeded, the core is started again leaving the method unanswered:
  // the next set-up fails with the message and is not taken as applied, so the next unforced
  // apply tries again; config.yaml stays as it was when the profile was not read.
  void expectUnansweredSetUpFails(const char* method, qint64 id) {
    connect();
    addProfile(id);
    await(controller.applyProfile(ApplyRequest{true, true, {}}));
    ASSERT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
    const QByteArray applied = configFile();
    // The first core has to be gone before connect starts one with the new scenario. The request
    // records carry on across the two, so the counts below include the successful set-up.
    await(client->connection().stopCoreProcess(true));
    connect({{"methods", {{method, {{"reply", "none"}}}}}});

    touchProfile(id);
    applyUnforced();
    ASSERT_EQ(shell.messages.size(), 1);
    EXPECT_TRUE(shell.messages[0].contains(QStringLiteral("did not answer")))
        << shell.messages[0].toStdString();
    // Without the profile the set-up ends before setupConfig is sent, which leaves the 1 from the
    // first core. When setupConfig itself is unanswered the request still arrives and is counted,
    // which gives 2.
    const bool profileRead = std::string(method) != "getConfig";
    EXPECT_EQ(count("setupConfig"), profileRead ? 2 : 1);
    if (!profileRead) {
      EXPECT_EQ(configFile(), applied);
    }

    // Nothing has changed since the failure, so this apply runs only if the failed set-up was not
    // recorded. The method has then been asked 3 times: once with success and twice without a
    // reply.
    applyUnforced();
    EXPECT_EQ(count(method), 3);
    EXPECT_EQ(shell.messages.size(), 2);
  }
};

TEST_F(AppControllerUnansweredTest, NoReplyToTheProfileReadFailsTheSetUp) {
  expectUnansweredSetUpFails("getConfig", 7120);
}

TEST_F(AppControllerUnansweredTest, NoReplyToSetupConfigFailsTheSetUp) {
  expectUnansweredSetUpFails("setupConfig", 7121);
}

TEST_F(AppControllerTest, AMissingProfileFileIsDownloadedBeforeTheSetUp) {
  connect();
  TinyServer server;
  server.routes["/sub"] =
      Route{200, "Content-Disposition: attachment; filename=\"Night.yaml\"\r\n", kProfileYaml};
  // The label is left empty so that the file name from the Content-Disposition header can fill it;
  // the extension is kept, giving "Night.yaml".
  Profile profile;
  profile.id = 7110;
  profile.url = server.url(QStringLiteral("127.0.0.1"), "/sub");
  // The download writes this file, not writeProfileFile, so the path has to be registered here for
  // the teardown to remove it. A copy left by an earlier run would make the download unnecessary
  // and is deleted first.
  created.append(profilePath(7110));
  QFile::remove(profilePath(7110));
  container.notifier(profilesProvider).putProfile(profile);
  container.notifier(currentProfileIdProvider).setState(profile.id);

  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(profilePath(7110)));
  const std::optional<Profile> stored = container.read(currentProfileProvider);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->label, QStringLiteral("Night.yaml"));
  EXPECT_TRUE(stored->lastUpdateDate);
  EXPECT_EQ(count("setupConfig"), 1);
}

TEST_F(AppControllerTest, TheAutomaticUpdateDownloadsDueProfilesPastAFailingOne) {
  connect();
  TinyServer server;
  server.routes["/sub"] = Route{200, {}, kProfileYaml};
  // Stores a subscription with no update date and no file. The missing date makes it due at once,
  // whatever the 24-hour interval says.
  const auto subscribed = [&](qint64 id, const QByteArray& path) {
    Profile profile;
    profile.id = id;
    profile.label = QStringLiteral("Profile %1").arg(id);
    profile.autoUpdate = true;
    profile.autoUpdateDuration = std::chrono::hours(24);
    profile.url = server.url(QStringLiteral("127.0.0.1"), path);
    created.append(profilePath(id));
    QFile::remove(profilePath(id));
    container.notifier(profilesProvider).putProfile(profile);
  };
  // The server has no route for this path, so the download fails. It is stored before the good one
  // to show that the failure does not end the round.
  subscribed(7113, "/gone");
  subscribed(7114, "/sub");
  await(controller.autoUpdateProfiles());
  EXPECT_FALSE(QFile::exists(profilePath(7113)));
  EXPECT_TRUE(QFile::exists(profilePath(7114)));
  EXPECT_TRUE(container.read(profileProvider(7114))->lastUpdateDate);
  // A failed download leaves the date unset, so the profile does not pass for updated.
  EXPECT_FALSE(container.read(profileProvider(7113))->lastUpdateDate);
}

TEST_F(AppControllerTest, RestartsApplyWhileStoppedAndStartAgainWhileRunning) {
  connect();
  addProfile(7109);
  // With the proxy stopped, a restart only applies the configuration to the new core: one set-up
  // and no listener.
  await(lifecycle.restartCore());
  EXPECT_EQ(count("setupConfig"), 1);
  EXPECT_EQ(count("startListener"), 0);

  await(controller.updateStatus(true, true));
  await(lifecycle.restartCore());
  // The restart while stopped made the first set-up, the start the second and this restart the
  // third. The listener was started only by the last two, hence 2 below.
  EXPECT_EQ(count("setupConfig"), 3);
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 2; }));

  // A start without init finds the core gone: the restart starts the proxy again.
  await(client->connection().stopCoreProcess(true));
  EXPECT_FALSE(client->isCoreConnected());
  await(controller.updateStatus(true));
  EXPECT_TRUE(client->isCoreConnected());
  EXPECT_EQ(count("setupConfig"), 4);
  EXPECT_TRUE(waitUntil([&] { return count("startListener") == 3; }));
}

TEST_F(AppControllerTest, SmartModeListsTheProfileGroupsAndGlobalModeTheGlobalGroup) {
  connect();
  addProfile(7116);
  await(controller.applyProfile(ApplyRequest{true, true, {}}));
  // Reads the state anew at each call, so the same check serves before and after the mode changes.
  const auto shownGroups = [&] {
    QStringList names;
    for (const Group& group : container.read(currentGroupsStateProvider).value)
      names.append(group.name);
    return names;
  };
  EXPECT_EQ(shownGroups(), QStringList{QStringLiteral("Proxy")});
  // setState replaces the whole value, so a copy of the current one is altered to keep its other
  // fields. The shown groups follow the mode at once, without another apply.
  ClashConfig patch = container.read(patchClashConfigProvider);
  patch.mode = Mode::global;
  container.notifier(patchClashConfigProvider).setState(patch);
  EXPECT_EQ(shownGroups(), QStringList{QStringLiteral("GLOBAL")});
}

TEST_F(AppControllerTest, ACoreThatDiesWhileStartedStopsTheProxyAndTheNextStartBringsANewOne) {
  connectThroughLifecycle();
  addProfile(7115);
  await(controller.updateStatus(true, true));
  ASSERT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));
  ASSERT_EQ(corePids().size(), 1);
  // Each core start adds a process id to the list, so this one is kept to tell the new core from
  // the killed one.
  const qint64 firstCore = corePids().first();

  ::kill(pid_t(firstCore), SIGKILL);
  QElapsedTimer clock;
  clock.start();
  // The test makes no stop call here. The runtime notices the lost core and calls the follow-up
  // set in the fixture, which has the controller clear the run time and the periodic work. The 2 s
  // only limit the polling; the requirement is the one second below.
  ASSERT_TRUE(
      waitUntil([&] { return !container.read(runTimeProvider) && !periodic.isFastActive(); }, 2s));
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                             "The proxy core stopped unexpectedly; connect again to restart it")});
  // Nothing was asked of the gone core.
  EXPECT_EQ(count("stopListener"), 0);

  clock.restart();
  // Marks the end of the requests made so far, so that the order below is taken from the new core
  // alone.
  const qsizetype before = receivedActions().size();
  await(controller.updateStatus(true));
  EXPECT_LT(clock.elapsed(), 3000);
  ASSERT_EQ(corePids().size(), 2);
  EXPECT_NE(corePids().last(), firstCore);
  ASSERT_TRUE(waitUntil([&] { return count("startListener") == 2; }));
  QStringList after;
  for (const Json& action : receivedActions().mid(before))
    after.append(QString::fromStdString(action.value("method", "")));
  EXPECT_LT(after.indexOf("initClash"), after.indexOf("setupConfig"));
  EXPECT_LT(after.indexOf("setupConfig"), after.indexOf("startListener"));
  // indexOf gives -1 for a missing entry, which would satisfy the first comparison. With initClash
  // known to be present, the two comparisons also prove that setupConfig and startListener are
  // there.
  EXPECT_NE(after.indexOf("initClash"), -1);
  EXPECT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));
}

TEST_F(AppControllerTest, NewTunRightsRestartTheCoreAndTheSetUpRunsAfterTheRestart) {
  connect();
  addProfile(7112);
  // The first answer shows an ordinary owner and no set-user-ID bit, so the controller has to ask
  // for rights through osascript. The later answer, owned by root and with the "s" bit, is what
  // the check accepts as granted.
  tools.setAnswers(QStringLiteral("stat"), R"([{"stdout": "staff:staff -rwxr-xr-x"}])");
  tools.setAnswers(QStringLiteral("osascript"), R"([{"exit": 0}])");
  ClashConfig patch;
  patch.tun.enable = true;
  container.notifier(patchClashConfigProvider).setState(patch);

  // Not awaited yet, because the answer of stat has to change while this apply is under way, once
  // the request for rights has been seen.
  auto apply = controller.applyProfile(ApplyRequest{true, true, {}});
  ASSERT_TRUE(waitUntil([&] {
    for (const FakeTools::Call& call : tools.calls())
      if (call.tool == QLatin1String("osascript")) return true;
    return false;
  }));
  tools.setAnswers(QStringLiteral("stat"), R"([{"stdout": "root:admin -rwsr-x---"}])");
  // The restart's own apply waits for the interrupted one instead of deadlocking with it.
  await(std::move(apply));
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  EXPECT_TRUE(container.read(realTunEnableProvider));
  // One initClash belongs to connect and one to the restarted core. The interrupted apply and the
  // restart's own apply together send a single setupConfig.
  EXPECT_EQ(count("initClash"), 2);
  EXPECT_EQ(count("setupConfig"), 1);
}

TEST_F(AppControllerTest, DeletingProfilesMovesTheCurrentOneOnAndStopsAfterTheLast) {
  connect();
  addProfile(7103);
  addProfile(7104, false);
  addProfile(7105, false);
  await(controller.updateStatus(true, true));
  EXPECT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));

  await(controller.deleteProfile(7104));
  EXPECT_EQ(container.read(currentProfileIdProvider), 7103);
  EXPECT_FALSE(QFile::exists(profilePath(7104)));
  // The lambda judges the first deleteFile request it meets, so this check belongs right after the
  // first deletion. The core is asked to remove the profile's provider folder, while the profile's
  // own file is already gone.
  EXPECT_TRUE(waitUntil([&] {
    for (const Json& action : receivedActions())
      if (action.value("method", "") == "deleteFile")
        return action["data"] == Json((profilesPath() + "/providers/7104").toStdString());
    return false;
  }));

  // Deleting the current profile selects the remaining one and leaves the proxy running; only the
  // deletion of the last profile clears the selection and stops it.
  await(controller.deleteProfile(7103));
  EXPECT_EQ(container.read(currentProfileIdProvider), 7105);
  EXPECT_TRUE(container.read(runTimeProvider).has_value());

  await(controller.deleteProfile(7105));
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());
  EXPECT_FALSE(container.read(currentProfileIdProvider));
  EXPECT_TRUE(waitUntil([&] { return count("stopListener") == 1; }));
  EXPECT_TRUE(waitUntil([&] { return !container.read(runTimeProvider).has_value(); }));
}

TEST_F(AppControllerTest, ChoicesAreRecordedInTheCurrentProfile) {
  Group global;
  global.name = QStringLiteral("GLOBAL");
  global.all = {Proxy{QStringLiteral("DIRECT"), QStringLiteral("Direct"), {}},
                Proxy{QStringLiteral("REJECT"), QStringLiteral("Reject"), {}},
                Proxy{QStringLiteral("Tokyo 1"), QStringLiteral("Shadowsocks"), {}}};
  container.notifier(groupsProvider).setState({global});

  // Without a current profile the name is only resolved.
  EXPECT_EQ(controller.selectProxyInCurrentProfile("GLOBAL", "DIRECT"), "Tokyo 1");
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());

  addProfile(7106);
  EXPECT_EQ(controller.selectProxyInCurrentProfile("GLOBAL", "REJECT"), "Tokyo 1");
  EXPECT_EQ(controller.selectProxyInCurrentProfile("Proxy", "DIRECT"), "DIRECT");
  // The map holds the resolved names and not the requested ones.
  EXPECT_EQ(container.read(selectedMapProvider),
            (QMap<QString, QString>{{"GLOBAL", "Tokyo 1"}, {"Proxy", "DIRECT"}}));

  EXPECT_FALSE(controller.readCurrentGroupName());
  controller.setCurrentGroupName(QStringLiteral("Proxy"));
  EXPECT_EQ(controller.readCurrentGroupName(), QStringLiteral("Proxy"));
  // The call returns the number from before the increase: 0 is returned and 1 is stored.
  EXPECT_EQ(controller.bumpSortNum(), 0);
  EXPECT_EQ(container.read(sortNumProvider), 1);
}

TEST_F(AppControllerTest, SavingReappliesOnlyTheCurrentProfile) {
  const Profile current = addProfile(7107);
  Profile other = current;
  other.id = 7108;
  // The profile is saved, but it is not the selected one, so no apply is scheduled.
  controller.saveProfileAndReapply(other);
  EXPECT_FALSE(debouncer.isPending(FunctionTag::applyProfile));
  controller.saveProfileAndReapply(current);
  EXPECT_TRUE(debouncer.isPending(FunctionTag::applyProfile));
  // Takes the pending apply away, so that it cannot fire later in a test that has no core
  // connected.
  debouncer.cancel(FunctionTag::applyProfile);

  Profile third = current;
  third.id = 7111;
  controller.saveProfileAndSelectIfNone(third);
  EXPECT_EQ(container.read(currentProfileIdProvider), 7107);
  container.notifier(currentProfileIdProvider).setState(std::nullopt);
  controller.saveProfileAndSelectIfNone(third);
  EXPECT_EQ(container.read(currentProfileIdProvider), 7111);
  // The three are 7107, 7108 and 7111; the second save of 7111 replaces its entry instead of
  // adding one.
  EXPECT_EQ(container.read(profilesProvider).size(), 3);
}

TEST_F(AppControllerTest, TogglesNegateOneFlagAndKeepTheRest) {
  AppSettingProps settings;
  settings.testUrl = QStringLiteral("https://probe.example/");
  container.notifier(appSettingProvider).setState(settings);
  ClashConfig patch;
  // A value other than the default shows that the toggle leaves the rest of the TUN settings
  // alone.
  patch.tun.device = QStringLiteral("utun9");
  container.notifier(patchClashConfigProvider).setState(patch);
  const NetworkProps network = container.read(networkSettingProvider);

  controller.toggleAutoLaunch();
  controller.toggleShowTrayTitle();
  controller.toggleSystemProxy();
  controller.toggleTun();
  AppSettingProps expectedSettings = settings;
  expectedSettings.autoLaunch = !settings.autoLaunch;
  expectedSettings.showTrayTitle = !settings.showTrayTitle;
  EXPECT_EQ(container.read(appSettingProvider), expectedSettings);
  NetworkProps expectedNetwork = network;
  expectedNetwork.systemProxy = !network.systemProxy;
  EXPECT_EQ(container.read(networkSettingProvider), expectedNetwork);
  ClashConfig expectedPatch = patch;
  expectedPatch.tun.enable = true;
  EXPECT_EQ(container.read(patchClashConfigProvider), expectedPatch);

  // A second toggle has to lead back to exactly the first configuration.
  controller.toggleTun();
  EXPECT_EQ(container.read(patchClashConfigProvider), patch);
}

TEST_F(AppControllerTest, ScriptsAttachToTheSubscriptionProfile) {
  controller.removeScriptFromSubscription();  // nothing attached: nothing happens
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());
  EXPECT_TRUE(shell.messages.isEmpty());

  // No subscription profile exists yet, so attaching a script creates one, with an empty URL.
  controller.applyScriptToSubscription(12);
  ASSERT_EQ(container.read(profilesProvider).size(), 1);
  Profile subscription = container.read(profilesProvider).first();
  EXPECT_EQ(subscription.id, subscriptionProfileId);
  EXPECT_TRUE(subscription.url.isEmpty());
  EXPECT_EQ(subscription.overwriteType, OverwriteType::script);
  EXPECT_EQ(subscription.scriptId, 12);
  EXPECT_FALSE(debouncer.isPending(FunctionTag::applyProfile));  // not the current profile

  // Made current so that the removal has a configuration to reapply; the attachment above
  // scheduled nothing.
  container.notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  controller.removeScriptFromSubscription();
  subscription = container.read(profilesProvider).first();
  EXPECT_EQ(subscription.overwriteType, OverwriteType::standard);
  EXPECT_FALSE(subscription.scriptId);
  EXPECT_TRUE(debouncer.isPending(FunctionTag::applyProfile));
  debouncer.cancel(FunctionTag::applyProfile);
  // The list is exact, so it also shows that the first removal, with nothing attached, stayed
  // silent.
  EXPECT_EQ(shell.messages,
            (QStringList{QStringLiteral("Script applied to subscription configuration"),
                         QStringLiteral("Script application removed")}));
}

// A core that does not answer the steps of its start and stop, with bounds short enough for a
// test; the shutdown wait stays long enough for a real process to end.
class AppControllerSilentCoreTest : public AppControllerTest {
 protected:
  AppControllerSilentCoreTest() : AppControllerTest(boundedAnswers()) {}

  static CoreTiming boundedAnswers() {
    CoreTiming timing;
    timing.startAnswerWait = 800ms;
    timing.stopAnswerWait = 800ms;
    return timing;
  }

  // Signal 0 is not delivered; kill only reports whether the process exists. An ended process that
  // has not been reaped still counts, so callers poll.
  bool coreRuns(qint64 pid) const { return ::kill(pid_t(pid), 0) == 0; }
};

// A frozen core (SIGSTOP): the dashboard's stop ends within its bound, the user is told, and the
// core's process is ended as the exit ends it; the next start brings a new one.
TEST_F(AppControllerSilentCoreTest, StoppingAFrozenCoreEndsItWithinTheBound) {
  connectThroughLifecycle();
  addProfile(7130);
  await(controller.updateStatus(true, true));
  ASSERT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));
  const qint64 frozen = corePids().last();
  // A stopped process keeps its connections open, so requests go out and simply get no reply. A
  // killed one would be noticed by its lost connection instead.
  ASSERT_EQ(::kill(pid_t(frozen), SIGSTOP), 0);

  QElapsedTimer clock;
  clock.start();
  await(controller.updateStatus(false));
  // The stop's own bound, then SIGTERM, which a stopped process cannot act on, then SIGKILL.
  EXPECT_LT(clock.elapsed(), 800 + 2 * CoreTiming{}.shutdownWait.count() + 1000);
  EXPECT_FALSE(container.read(runTimeProvider).has_value());
  EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The proxy core did not answer and was "
                                                    "stopped; connect again to restart it")});
  EXPECT_TRUE(waitUntil([&] { return !coreRuns(frozen); }));

  await(controller.updateStatus(true));
  ASSERT_TRUE(waitUntil([&] { return container.read(runTimeProvider).has_value(); }));
  EXPECT_NE(corePids().last(), frozen);
}

// initClash or startListener unanswered: the start says so at its bound instead of staying busy,
// the core is ended, and the proxy is left stopped.
TEST_F(AppControllerSilentCoreTest, AStartStepTheCoreDoesNotAnswerIsToldAtItsBound) {
  for (const char* step : {"initClash", "startListener"}) {
    SCOPED_TRACE(step);
    ui.messages.clear();
    // Set before connectCore, so that the core started in this pass is the one that leaves the
    // step unanswered.
    useScenario({{"methods", {{step, {{"reply", "none"}}}}}});
    await(lifecycle.connectCore());
    ASSERT_EQ(container.read(coreStatusProvider), CoreStatus::connected);
    const qint64 silent = corePids().last();
    // The starting state is raised and lowered again while initCore is awaited, so a read
    // afterwards would miss it. The listener remembers that it was seen.
    bool startingShown = false;
    const Subscription watchStarting =
        container.listen(coreStartingProvider,
                         [&](bool, bool starting) { startingShown = startingShown || starting; });
    // initCore returns an empty text on success. It has to be filled when initClash is silent and
    // empty when only startListener is.
    EXPECT_EQ(await(lifecycle.initCore()).isEmpty(), std::string(step) != "initClash");
    EXPECT_TRUE(startingShown);
    EXPECT_FALSE(container.read(coreStartingProvider));
    // startListener is asked for only when the proxy starts, so this pass also needs the
    // initialised flag, a profile and a start. In the other pass the core has already been ended
    // by now.
    if (std::string(step) == "startListener") {
      container.notifier(initProvider).setState(true);
      addProfile(7131);
      await(controller.updateStatus(true, true));
      ASSERT_TRUE(waitUntil([&] { return !ui.messages.isEmpty(); }, 5s));
      EXPECT_TRUE(waitUntil([&] { return !container.read(runTimeProvider).has_value(); }));
    }
    // One message only: the user is told once, whichever step went unanswered.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The proxy core did not answer and was "
                                                      "stopped; connect again to restart it")});
    EXPECT_EQ(container.read(coreStatusProvider), CoreStatus::disconnected);
    EXPECT_TRUE(waitUntil([&] { return !coreRuns(silent); }));
  }
}

}  // namespace
