/*
 * Checks how the chain proxy settings are split between a JSON document in the preferences file
 * and a secret store for the passwords. Saving writes the document with blank passwords and puts
 * each password in the secret store under a key made from the entry's id; loading joins the two
 * again. The tests look at both places directly, so that a wrong split can't hide behind a correct
 * round trip. They also cover failed file writes, missing fields, passwords still in the document
 * and documents that can't be read.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "base/json.h"
#include "disk_faults.h"
#include "model/landing_proxy_password.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "profiles/landing_proxy_storage.h"
#include "test_support.h"

namespace {

const QString kKey = QStringLiteral("landing_proxy");

class LandingProxyStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The raw JSON text, or an empty string when nothing is stored.
  QString document() { return preferences_.getPreferenceString(kKey).value_or(QString()); }
  void setDocument(const char* text) {
    ASSERT_TRUE(await(preferences_.setPreferenceString(kKey, QString::fromUtf8(text))));
  }
  // Holds no value once the entry's password has been removed.
  std::optional<QString> secret(const char* id) {
    return await(secrets_.read(landingProxyPasswordKey(QString::fromUtf8(id)))).value;
  }

  // The order of these members matters: the preferences file lies in the directory, and the
  // storage is built from the two stores, so each must exist before what uses it and outlive it.
  QTemporaryDir dir_;
  PreferencesStore preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
  MemorySecretStore secrets_;
  LandingProxyStorage storage_{preferences_, secrets_};
};

TEST_F(LandingProxyStorageTest, RoundTripKeepsPasswordsInTheSecureStore) {
  // With no document stored yet, a load gives an empty store.
  EXPECT_EQ(await(storage_.loadLandingProxyStore()).store, LandingProxyStore{});
  LandingProxyStore store{
      QStringLiteral("1"),
      {LandingProxy{QStringLiteral("1"), QStringLiteral("US"), QStringLiteral("10.0.0.1"), 1080,
                    QStringLiteral("me"), QStringLiteral("s3cret"), QStringLiteral("socks5")},
       LandingProxy{QStringLiteral("2"),
                    {},
                    QStringLiteral("proxy.test"),
                    8080,
                    {},
                    {},
                    QStringLiteral("http")}}};
  // An empty string means that the save went through; a failure returns its message.
  EXPECT_EQ(await(storage_.saveLandingProxyStore(store)), QString());
  // The whole text is compared, so the order of the fields, the empty strings for missing values
  // and the blanked password are all fixed here.
  EXPECT_EQ(document(),
            QStringLiteral(R"({"activeId":"1","items":[{"id":"1","label":"US","ip":"10.0.0.1",)"
                           R"("port":1080,"username":"me","password":"","protocol":"socks5"},)"
                           R"({"id":"2","label":"","ip":"proxy.test","port":8080,"username":"",)"
                           R"("password":"","protocol":"http"}]})"));
  EXPECT_EQ(secret("1"), QStringLiteral("s3cret"));
  const LandingProxyLoad load = await(storage_.loadLandingProxyStore());
  EXPECT_TRUE(load.readable());
  EXPECT_EQ(load.store, store);

  // A removed entry's password goes with it.
  const LandingProxyStore rest{std::nullopt, {store.items[1]}};
  EXPECT_EQ(await(storage_.saveLandingProxyStore(rest)), QString());
  EXPECT_FALSE(secret("1"));
  EXPECT_TRUE(document().startsWith(QStringLiteral(R"({"activeId":null,)")));
}

TEST_F(LandingProxyStorageTest, AFullDiskAtAnyWriteStepKeepsTheStoredDocument) {
  const LandingProxyStore old{QStringLiteral("1"),
                              {LandingProxy{QStringLiteral("1"),
                                            QStringLiteral("US"),
                                            QStringLiteral("10.0.0.1"),
                                            1080,
                                            {},
                                            {},
                                            QStringLiteral("socks5")}}};
  ASSERT_EQ(await(storage_.saveLandingProxyStore(old)), QString());
  const QString file = dir_.filePath(QStringLiteral("preferences.json"));
  // Taken after the good save, as the bytes that each failed save must leave in place.
  const QByteArray before = fileBytes(file);
  LandingProxyStore changed = old;
  changed.items[0].port = 2080;
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    // Lives for one pass of the loop, so one fault is gone before the next step's fault is set.
    const FileWriteFault fault(step, QStringLiteral("preferences.json"));
    EXPECT_EQ(await(storage_.saveLandingProxyStore(changed)),
              QStringLiteral("Could not save the chain proxy settings"));
    EXPECT_EQ(fileBytes(file), before);
  }
  // A second store over the same file shows what a new start would load, whatever the first one
  // holds.
  PreferencesStore reopened(file);
  LandingProxyStorage next(reopened, secrets_);
  EXPECT_EQ(await(next.loadLandingProxyStore()).store, old);
}

TEST_F(LandingProxyStorageTest, DefaultsAndNumericTextPorts) {
  // The first entry has no label, port or protocol and gets an empty label, 1080 and socks5. The
  // second gives its port as text, which is read as the number 8080.
  setDocument(R"({"items":[{"id":"7","ip":"1.2.3.4"},{"id":"8","port":"8080"}]})");
  const LandingProxyLoad load = await(storage_.loadLandingProxyStore());
  ASSERT_TRUE(load.readable()) << load.error.toStdString();
  ASSERT_EQ(load.store.items.size(), 2);
  EXPECT_EQ(load.store.items[0], (LandingProxy{QStringLiteral("7"),
                                               {},
                                               QStringLiteral("1.2.3.4"),
                                               1080,
                                               {},
                                               {},
                                               QStringLiteral("socks5")}));
  EXPECT_EQ(load.store.items[1].port, 8080);
  EXPECT_FALSE(load.store.activeId);
}

TEST_F(LandingProxyStorageTest, LegacyClearPasswordsMoveToTheSecureStore) {
  setDocument(R"({"activeId":"5","items":[{"id":"5","ip":"h","password":"old"}]})");
  // This load also writes: it moves the password to the secret store and blanks it in the
  // document.
  const LandingProxyLoad load = await(storage_.loadLandingProxyStore());
  ASSERT_EQ(load.store.items.size(), 1);
  EXPECT_EQ(load.store.items[0].password, QStringLiteral("old"));
  EXPECT_EQ(secret("5"), QStringLiteral("old"));
  // No other field holds this text, so finding none means the password itself is gone.
  EXPECT_FALSE(document().contains(QStringLiteral("old")));
  // A second load takes the password from the secret store and must give the same result.
  EXPECT_EQ(await(storage_.loadLandingProxyStore()).store, load.store);
}

TEST_F(LandingProxyStorageTest, AnUnreadableDocumentIsNeverOverwritten) {
  // Stored up front to show that a refused save leaves passwords alone as well; saving an empty
  // store would otherwise drop the one of entry 1.
  ASSERT_TRUE(
      await(secrets_.write(landingProxyPasswordKey(QStringLiteral("1")), QStringLiteral("p")))
          .ok());
  // In turn: no JSON at all, an array at the top, a number as id, a port with a letter in it, and
  // items that are not an array.
  for (const char* text : {"not json", "[1]", R"({"items":[{"id":1}]})",
                           R"({"items":[{"id":"1","port":"80a"}]})", R"({"items":{}})"}) {
    setDocument(text);
    const LandingProxyLoad load = await(storage_.loadLandingProxyStore());
    EXPECT_FALSE(load.readable()) << text;
    EXPECT_EQ(load.store, LandingProxyStore{});
    // The save must report an error, and the checks below show that neither the document nor the
    // password was touched.
    EXPECT_FALSE(await(storage_.saveLandingProxyStore(LandingProxyStore{})).isEmpty());
    EXPECT_EQ(document(), QString::fromUtf8(text));
    EXPECT_EQ(secret("1"), QStringLiteral("p"));
  }
}

}  // namespace
