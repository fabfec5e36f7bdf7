/*
 * Checks that the configuration reaches the disk enciphered, for its owner only, and as a whole or
 * not at all. The cipher and full-disk tests first put a good file in place, make the next write
 * fail, and then compare both the file's bytes and the directory's listing with what was there
 * before. Failures are expected as CoreConfigError.
 */
#include "core/core_config_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_error.h"
#include "disk_faults.h"
#include "test_support.h"

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

TEST(CoreConfigFile, WritesEncipheredYamlReadableByTheOwnerOnly) {
  QTemporaryDir dir;
  // The support directory does not exist yet, so the writer has to create it.
  const QString path = dir.filePath(QStringLiteral("support/config.yaml"));
  const Json config =
      Json::parse(R"({"mixed-port": 7890, "proxies": [{"name": "A", "password": "p"}]})");
  await(writeCoreConfigFile(path, config));
  const QByteArray content = readFile(path);
  EXPECT_FALSE(content.contains("password"));
  EXPECT_EQ(decipherConfigText(QString::fromLatin1(content)),
            QString::fromStdString(configYamlText(config)));
  EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser);

  // Overwrites a longer file with a shorter one: nothing of the first may remain. An empty object
  // still gives a YAML text, {} and a line end.
  await(writeCoreConfigFile(path, Json::object()));
  EXPECT_EQ(decipherConfigText(QString::fromLatin1(readFile(path))), QStringLiteral("{}\n"));
}

TEST(CoreConfigFile, ACipherFailureWritesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("config.yaml"));
  // These bytes go to disk as given, without enciphering, which is why the file can be compared
  // with the plain word old further down.
  writeEncipheredConfig(path, QByteArray("old"));
  // Takes every part it is given and fails at the end.
  struct FailingCipher : ConfigCipherStream {
    // Refers to a buffer owned by the test, because the stream itself is made inside the writer
    // and is out of the test's reach after the call.
    QByteArray& taken;
    explicit FailingCipher(QByteArray& into) : taken(into) {}
    void append(QByteArrayView part) override { taken += part; }
    std::optional<QByteArray> finish() override { return std::nullopt; }
  };
  QByteArray handedToTheCipher;
  // The writer is handed a factory and makes the stream itself, so the buffer has to be declared
  // before this and outlive the call.
  const ConfigEncipher failing = [&] {
    return std::make_unique<FailingCipher>(handedToTheCipher);
  };
  const Json config = Json::parse(R"({"proxies": [{"name": "A", "password": "p"}]})");
  EXPECT_EQ(
      failureText<CoreConfigError>([&] { await(writeCoreConfigFile(path, config, failing)); }),
      QStringLiteral("The core configuration could not be enciphered and was not written"));
  // Shows that the clear text had already gone through the cipher when it failed, so the untouched
  // file is not just the result of an early exit.
  EXPECT_TRUE(handedToTheCipher.contains("password"));
  EXPECT_EQ(readFile(path), QByteArray("old"));
  // No clear text anywhere beside it either, not even a temporary file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.yaml"});
}

TEST(CoreConfigFile, AFullDiskAtAnyWriteStepKeepsTheOldFileForTheCore) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("config.yaml"));
  const Json old = Json::parse(R"({"mixed-port": 7890})");
  await(writeCoreConfigFile(path, old));
  const QByteArray before = readFile(path);
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    // Declared inside the loop, so that the fault of one step is gone before the next step is
    // tried.
    const FileWriteFault fault(step, QStringLiteral("config.yaml"));
    const QString failure = failureText<CoreConfigError>(
        [&] { await(writeCoreConfigFile(path, Json::parse(R"({"mixed-port": 1})"))); });
    EXPECT_EQ(
        failure,
        QStringLiteral("Cannot write the core configuration %1: %2").arg(path, diskFullReason()));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(decipherConfigText(QString::fromLatin1(readFile(path))),
              QString::fromStdString(configYamlText(old)));
    // Hidden files are listed too, or a temporary file left behind by the failed write could go
    // unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.yaml"});
  }
}

TEST(CoreConfigFile, AnUnwritablePlaceIsAClearError) {
  QTemporaryDir dir;
  // A plain file stands where the path needs a directory, so file/config.yaml cannot be created
  // whatever rights the user running the test has.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_THROW(
      writeEncipheredConfig(dir.filePath(QStringLiteral("file/config.yaml")), QByteArray("x")),
      CoreConfigError);
}

}  // namespace
