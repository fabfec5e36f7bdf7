#include "fake_core_fixture.h"

#include <QFile>

#include "core/config_cipher.h"

FakeCoreTest::FakeCoreTest(CoreTiming timing) {
  // The environment is set here, once, before the fixture starts any thread: changing it while a
  // worker reads it (SQLite does at its first open) is a data race. A scenario is then a file.
  useScenario(Json::object());
  qputenv("QUORVANE_FAKE_CORE_SCENARIO",
          home.filePath(QStringLiteral("scenario.json")).toLocal8Bit());
  qputenv("QUORVANE_FAKE_CORE_LOG", home.filePath(QStringLiteral("actions.jsonl")).toLocal8Bit());
  // The listener joins the stream before a client exists, so it is in place for the first event.
  events.addCoreEventListener(&listener);
  makeClient(timing);
}

FakeCoreTest::~FakeCoreTest() {
  // The process is stopped before the connection is shut down, and both are awaited while the
  // client is still alive.
  await(client->connection().stopCoreProcess(true));
  await(client->connection().shutdownCore());
  qunsetenv("QUORVANE_FAKE_CORE_SCENARIO");
  qunsetenv("QUORVANE_FAKE_CORE_LOG");
}

CoreTiming FakeCoreTest::quickTiming() {
  CoreTiming timing;
  timing.connectionWait = 400ms;
  timing.requestTimeout = 400ms;
  timing.startAnswerWait = 400ms;
  timing.stopAnswerWait = 400ms;
  timing.delayTestTimeout = 400ms;
  timing.firstConnectionWait = 5s;
  timing.stopWait = 3s;
  return timing;
}

void FakeCoreTest::makeClient(CoreTiming timing) {
  if (client) {
    await(client->connection().stopCoreProcess(true));
    await(client->connection().shutdownCore());
  }
  // The new client is built on the same event stream before the assignment destroys the old one,
  // so the old one must have been stopped by then. References to the old client end here.
  client = std::make_unique<CoreClient>(events, timing);
}

void FakeCoreTest::useScenario(const Json& scenario) {
  writeFile(QStringLiteral("scenario.json"), jsonBytes(scenario));
}

QString FakeCoreTest::startCore(const Json& scenario) {
  // The scenario must be on disk before the process that reads it is started.
  useScenario(scenario);
  return await(client->connection().startCoreProcess(QStringLiteral(QUORVANE_FAKE_CORE)));
}

QList<QByteArray> FakeCoreTest::receivedLines() const {
  QFile file(home.filePath(QStringLiteral("actions.jsonl")));
  // Before the first start there may be no log, which counts as nothing received.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  // The stand-in's own start and termination lines carry no method.
  lines.removeIf([](const QByteArray& line) {
    // Splitting leaves an empty piece after the final newline. It does not parse and is dropped
    // here, so receivedActions can use the throwing Json::parse on what remains.
    const std::optional<Json> entry = parseJson(line.toStdString());
    return !entry || !entry->is_object() || !entry->contains("method");
  });
  return lines;
}

QList<qint64> FakeCoreTest::corePids() const {
  QFile file(home.filePath(QStringLiteral("actions.jsonl")));
  QList<qint64> pids;
  if (!file.open(QIODevice::ReadOnly)) return pids;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const std::optional<Json> entry = parseJson(line.toStdString());
    if (entry && entry->is_object() && entry->value("event", "") == "start")
      pids.append(entry->value("pid", qint64(0)));
  }
  return pids;
}

QList<Json> FakeCoreTest::receivedActions() const {
  QList<Json> actions;
  for (const QByteArray& line : receivedLines()) actions.append(Json::parse(line.toStdString()));
  return actions;
}

QList<Json> FakeCoreTest::received(const std::string& method) const {
  QList<Json> found;
  for (const Json& action : receivedActions())
    if (action.value("method", "") == method) found.append(action);
  return found;
}

QString FakeCoreTest::writeFile(const QString& name, const QByteArray& content) const {
  const QString path = home.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
  return path;
}

void FakeCoreTest::writeConfig(const QByteArray& yaml) const {
  const std::optional<QString> content = encipherConfigText(QString::fromUtf8(yaml));
  // A failed assertion returns from this method alone, so the config is then not written and the
  // calling test runs on.
  ASSERT_TRUE(content);
  writeFile(QStringLiteral("config.yaml"), content->toUtf8());
}

bool FakeCoreTest::initialise() {
  return await(client->initClash(InitParams{home.path(), 14})) == true;
}
