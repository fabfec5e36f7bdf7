#include "fake_core_fixture.h"

#include <openssl/evp.h>

#include <QFile>

FakeCoreTest::FakeCoreTest() {
  events.addCoreEventListener(&listener);
  makeClient(CoreTiming{});
}

FakeCoreTest::~FakeCoreTest() {
  await(client->connection().stopCoreProcess(true));
  client->connection().shutdownCore();
  qunsetenv("QUORVANE_FAKE_CORE_SCENARIO");
  qunsetenv("QUORVANE_FAKE_CORE_LOG");
}

CoreTiming FakeCoreTest::quickTiming() {
  CoreTiming timing;
  timing.connectionWait = 400ms;
  timing.requestTimeout = 400ms;
  timing.delayTestTimeout = 400ms;
  timing.firstConnectionWait = 5s;
  timing.stopWait = 3s;
  return timing;
}

void FakeCoreTest::makeClient(CoreTiming timing) {
  if (client) {
    await(client->connection().stopCoreProcess(true));
    client->connection().shutdownCore();
  }
  client = std::make_unique<CoreClient>(events, timing);
}

QString FakeCoreTest::startCore(const Json& scenario) {
  const QString scenarioPath = writeFile(QStringLiteral("scenario.json"), jsonBytes(scenario));
  qputenv("QUORVANE_FAKE_CORE_SCENARIO", scenarioPath.toLocal8Bit());
  qputenv("QUORVANE_FAKE_CORE_LOG", home.filePath(QStringLiteral("actions.jsonl")).toLocal8Bit());
  return await(client->connection().startCoreProcess(QStringLiteral(QUORVANE_FAKE_CORE)));
}

QList<QByteArray> FakeCoreTest::receivedLines() const {
  QFile file(home.filePath(QStringLiteral("actions.jsonl")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = file.readAll().split('\n');
  lines.removeAll(QByteArray());
  return lines;
}

QList<Json> FakeCoreTest::receivedActions() const {
  QList<Json> actions;
  for (const QByteArray& line : receivedLines()) actions.append(Json::parse(line.toStdString()));
  return actions;
}

QString FakeCoreTest::writeFile(const QString& name, const QByteArray& content) const {
  const QString path = home.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
  return path;
}

void FakeCoreTest::writeConfig(const QByteArray& yaml) const {
  const QByteArray inner = yaml.toBase64();
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  ASSERT_EQ(EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                               reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_KEY),
                               reinterpret_cast<const unsigned char*>(QUORVANE_CONFIG_CIPHER_IV)),
            1);
  QByteArray out(inner.size() + 32, Qt::Uninitialized);
  int written = 0;
  int finalWritten = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  ASSERT_EQ(EVP_EncryptUpdate(context.get(), bytes, &written,
                              reinterpret_cast<const unsigned char*>(inner.constData()),
                              int(inner.size())),
            1);
  ASSERT_EQ(EVP_EncryptFinal_ex(context.get(), bytes + written, &finalWritten), 1);
  out.truncate(written + finalWritten);
  writeFile(QStringLiteral("config.yaml"), out.toBase64());
}

bool FakeCoreTest::initialise() { return await(client->initClash(InitParams{home.path(), 14})); }
