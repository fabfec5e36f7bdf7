#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include "fake_core_fixture.h"
#include "log_capture.h"

TEST_F(FakeCoreTest, SocketLivesInAPrivateDirectoryWithAFreshName) {
  const QString path = client->connection().socketPath();
  ASSERT_FALSE(path.isEmpty());
  const QFileInfo directory(QFileInfo(path).path());
  // Masks out the owner's bits; anything left over would be a right for the group or for others,
  // so the rest must be empty.
  EXPECT_EQ(directory.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::Permissions());
  EXPECT_TRUE(directory.permissions() & QFile::ExeOwner);
  CoreClient other(events);
  // Two clients never share a directory, so one shutting down cannot remove the other's socket.
  EXPECT_NE(QFileInfo(other.connection().socketPath()).path(), directory.filePath());
  await(other.connection().shutdownCore());
  await(client->connection().shutdownCore());
  // Shutting down removes the socket and its directory as well, so no empty directories pile up.
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(QFileInfo::exists(directory.filePath()));
}

TEST_F(FakeCoreTest, ForeignConnectionsAreRefusedAndTheCoreStaysConnected) {
  LogCapture log;
  ASSERT_EQ(startCore(), QString());
  const QString path = client->connection().socketPath();

  // Another stand-in, started outside the connection, poses as the core.
  QProcess impostor;
  impostor.start(QStringLiteral(QUORVANE_FAKE_CORE), {path});
  ASSERT_TRUE(impostor.waitForStarted());
  // Read while the process runs, because QProcess gives 0 once it has ended, and the log line is
  // matched by this id.
  const qint64 impostorId = impostor.processId();
  EXPECT_TRUE(waitUntil([&] { return impostor.state() == QProcess::NotRunning; }));
  EXPECT_TRUE(log.contains(
      QStringLiteral("Refused a connection to the core socket from process %1").arg(impostorId)));

  // So does the app's own process.
  QLocalSocket own;
  own.connectToServer(path);
  // Connecting succeeds at first, since the system accepts it before the app can look at the peer.
  // The refusal shows only as the disconnect that follows.
  ASSERT_TRUE(own.waitForConnected(1000));
  EXPECT_TRUE(waitUntil([&] { return own.state() == QLocalSocket::UnconnectedState; }));

  // The real core must still answer after both refusals, and no end of its connection may have
  // been reported.
  EXPECT_TRUE(initialise());
  EXPECT_EQ(await(client->getIsInit()), true);
  EXPECT_FALSE(listener.events.contains("crash:socket done"));
}

TEST_F(FakeCoreTest, RequestWaitsForTheConnectionThenGivesUpUnsent) {
  makeClient(quickTiming());
  LogCapture log;
  QElapsedTimer elapsed;
  elapsed.start();
  // No core is started at all here, so the request can only run out of time; the log line below
  // tells that it ended before it was sent.
  EXPECT_NE(await(client->getIsInit()), true);
  // Qt's coarse timers may fire up to 5 % early; the millisecond clocks round on top of that.
  EXPECT_GE(elapsed.elapsed(), 360);
  EXPECT_TRUE(log.contains(QStringLiteral("Invoke pre getIsInit timeout")));
}

// A request still waiting for the core to connect ends, unsent, when the core is stopped or the
// app shuts it down: what waits on it (a download's check, with its temporary copy) is not left
// for the connection wait to run out.
TEST_F(FakeCoreTest, AStopEndsARequestStillWaitingForTheConnection) {
  for (const bool shutdown : {false, true}) {
    SCOPED_TRACE(shutdown ? "shutdown" : "stop");
    CoreTiming timing = quickTiming();
    // Both waits are far longer than the limits checked below, so an answer within 3 s can come
    // only from the stop and not from a wait running out.
    timing.connectionWait = 20s;
    timing.firstConnectionWait = 20s;
    makeClient(timing);
    // The process runs but holds back its connection for 10 s, which keeps the request in its
    // waiting state.
    useScenario({{"connectDelayMs", 10'000}});
    // Kept but not awaited: awaiting it would block until the core connects, and the stop has to
    // come before that.
    auto starting = client->connection().startCoreProcess(QStringLiteral(QUORVANE_FAKE_CORE));
    // The outer optional tells whether the request has ended, the inner one holds its result. That
    // keeps "still waiting" apart from "ended without an answer".
    std::optional<std::optional<bool>> answer;
    QObject context;
    QCoro::connect(client->getIsInit(), &context,
                   [&](std::optional<bool> value) { answer = value; });
    spinFor(200ms);
    ASSERT_FALSE(answer.has_value());

    QElapsedTimer clock;
    clock.start();
    if (shutdown)
      await(client->connection().shutdownCore());
    else
      await(client->connection().stopCoreProcess(false));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 3s));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_LT(clock.elapsed(), 5000);
    // The core never saw the request: it ended in the queue and was not sent late.
    EXPECT_TRUE(received("getIsInit").isEmpty());
  }
}

TEST_F(FakeCoreTest, RequestSentBeforeTheCoreConnectsIsAnswered) {
  CoreTiming timing = quickTiming();
  timing.connectionWait = 5s;
  makeClient(timing);
  // Asked before there is a process to talk to. The 5 s connection wait leaves time for startCore,
  // after which the request goes out and is answered.
  auto pending = client->startListener();
  ASSERT_EQ(startCore(), QString());
  EXPECT_EQ(await(std::move(pending)), true);
}

TEST_F(FakeCoreTest, MissingRepliesGiveEachMethodsDefault) {
  makeClient(quickTiming());
  Json methods = Json::object();
  for (const char* method :
       {"initClash", "getIsInit", "setupConfig", "validateConfig", "changeProxy",
        "closeConnections", "resetConnections", "asyncTestDelay", "startListener", "stopListener",
        "updateGeoData", "deleteFile"})
    methods[method] = {{"reply", "none"}, {"data", "unused"}};
  ASSERT_EQ(startCore({{"methods", methods}}), QString());

  EXPECT_FALSE(initialise());
  EXPECT_NE(await(client->getIsInit()), true);
  EXPECT_EQ(await(client->setupConfig(SetupParams{})), std::nullopt);
  EXPECT_EQ(await(client->validateConfig(QStringLiteral("x.yaml"))), std::nullopt);
  EXPECT_EQ(await(client->changeProxy(ChangeProxyParams{"g", "p"})), QString());
  EXPECT_FALSE(await(client->closeConnections()));
  EXPECT_FALSE(await(client->resetConnections()));
  // The default is a complete result with the name and URL that were asked for and -1 as the
  // delay, so a caller can read it like a real answer.
  EXPECT_EQ(await(client->asyncTestDelay(QStringLiteral("Tokyo 1"),
                                         QStringLiteral("https://t.example/"))),
            QStringLiteral(R"({"name":"Tokyo 1","url":"https://t.example/","value":-1})"));
  EXPECT_EQ(await(client->startListener()), std::nullopt);
  EXPECT_EQ(await(client->stopListener()), std::nullopt);
  EXPECT_EQ(await(client->updateGeoData(UpdateGeoDataParams{"GeoIp", "GEOIP.dat"})), QString());
  EXPECT_EQ(await(client->deleteFile(home.filePath("x"))), QString());
}

TEST_F(FakeCoreTest, StopCompletesWaitingRequestsAndWaitsForTheCoresEnd) {
  // The reply would take 20 s, so finishing in under 5 s shows that the stop ended the request.
  ASSERT_EQ(startCore({{"methods", {{"getIsInit", {{"delayMs", 20'000}}}}}}), QString());
  QElapsedTimer elapsed;
  elapsed.start();
  // Starts as true so that the later check for false proves the callback ran and was given no
  // true.
  bool answered = true;
  bool finished = false;
  QObject context;
  QCoro::connect(client->getIsInit(), &context, [&](std::optional<bool> value) {
    answered = value.value_or(false);
    finished = true;
  });
  spinFor(100ms);
  EXPECT_TRUE(await(client->connection().stopCoreProcess(true)));
  // Checked without running the event loop again: the request must be complete by the time the
  // stop returns.
  EXPECT_TRUE(finished);
  EXPECT_FALSE(answered);
  EXPECT_LT(elapsed.elapsed(), 5000);
  EXPECT_TRUE(listener.events.contains("crash:socket done"));
  EXPECT_FALSE(client->connection().hasCoreProcess());
  // With no process left, a second stop has nothing to end and says so with false.
  EXPECT_FALSE(await(client->connection().stopCoreProcess(true)));
}

TEST_F(FakeCoreTest, CoreStandardErrorIsLoggedAsWarnings) {
  LogCapture log;
  ASSERT_EQ(startCore({{"stderr", "geodata missing"}}), QString());
  // Standard error comes through its own pipe, independent of the socket, so it may arrive after
  // the start has completed.
  EXPECT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("geodata missing")); }));
  EXPECT_EQ(log.levelOf(QStringLiteral("geodata missing")), LogLevel::warning);
}

TEST_F(FakeCoreTest, FirstConnectionIsBounded) {
  CoreTiming timing = quickTiming();
  timing.firstConnectionWait = 500ms;
  makeClient(timing);
  QElapsedTimer elapsed;
  elapsed.start();
  // The process runs but never connects. The start must give up after its 500 ms and also end the
  // process, which the check of hasCoreProcess covers.
  EXPECT_EQ(startCore({{"connect", false}}),
            QStringLiteral("The core did not connect within 500 ms."));
  EXPECT_GE(elapsed.elapsed(), 450);  // a coarse timer fires up to 5 % early, and ms truncate
  EXPECT_FALSE(client->connection().hasCoreProcess());

  // This program exits at once with code 0, so the start ends with the process and names the exit
  // code instead of the timeout.
  EXPECT_EQ(await(client->connection().startCoreProcess(QStringLiteral("/bin/true"))),
            QStringLiteral("The core ended before it connected (exit code 0)."));
  EXPECT_FALSE(
      await(client->connection().startCoreProcess(home.filePath(QStringLiteral("missing"))))
          .isEmpty());
  // After a timeout, an early exit and a missing program, the same connection must still be able
  // to start a core.
  EXPECT_EQ(startCore(), QString());
}
