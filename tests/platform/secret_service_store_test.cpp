/*
 * Runs SecretServiceStore against the credential service of the session bus. Some helpers speak
 * the raw D-Bus protocol, so that items can be created and inspected independently of the store
 * under test. The fixture registers the D-Bus types and skips its tests where no service can be
 * reached. The last test needs no service: it uses a bus without one and a bus that cannot be
 * reached, and expects both to be reported as a missing backend.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>

#include "bare_bus.h"
#include "platform/private/secret_service_secret.h"
#include "platform/secret_service_store.h"
#include "test_support.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kTestService = QStringLiteral("QuorvaneTests");

// These tests write to the user's real credential store, so a random key keeps them from touching
// items of other runs.
QString uniqueKey() {
  return QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A service that is not running but can be started by the bus on demand counts as well. Without a
// session bus the interface pointer is null and the answer is false.
bool secretServiceRuns() {
  const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  return bus && (bus->isServiceRegistered(kService) ||
                 bus->activatableServiceNames().value().contains(kService));
}

QDBusInterface serviceObject(const QString& path, const QString& interface) {
  return QDBusInterface(kService, path, interface, QDBusConnection::sessionBus());
}

// The items whose attributes include these, unlocked or not.
QList<QDBusObjectPath> itemsWith(const SecretAttributes& attributes) {
  QDBusInterface service = serviceObject(QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"));
  // The reply holds two lists, unlocked items first and locked ones second. Anything else, such as
  // an error reply, is treated as no items.
  const QDBusMessage reply =
      service.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
  if (reply.arguments().size() != 2) return {};
  return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)) +
         qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1));
}

// The attributes, label and content type that the previous releases' store wrote.
SecretAttributes earlierAttributes(const QString& key) {
  return {{QStringLiteral("server"), kTestService},
          {QStringLiteral("user"), key},
          {QStringLiteral("type"), QStringLiteral("plaintext")},
          {QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")}};
}

// Stores an item as an earlier release did, through the raw protocol (a clear-text session is
// fine for test data).
bool writeEarlierItem(const QString& key, const QByteArray& value) {
  QDBusInterface service = serviceObject(QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"));
  // The plain algorithm needs no key exchange, so its input is an empty string. The reply carries
  // the algorithm's output and then the path of the new session.
  const QDBusMessage opened = service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                           QVariant::fromValue(QDBusVariant(QString())));
  if (opened.arguments().size() != 2) return false;
  const auto session = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));
  const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Item.Label"), kTestService},
                               {QStringLiteral("org.freedesktop.Secret.Item.Attributes"),
                                QVariant::fromValue(earlierAttributes(key))}};
  QDBusInterface collection =
      serviceObject(QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                    QStringLiteral("org.freedesktop.Secret.Collection"));
  // The final true asks the service to replace an item with the same attributes instead of adding
  // a second one.
  const QDBusMessage created = collection.call(
      QStringLiteral("CreateItem"), properties,
      QVariant::fromValue(SecretServiceSecret{session, {}, value, QStringLiteral("text/plain")}),
      true);
  // The session is closed whether or not the item was created; the result depends only on the
  // reply to CreateItem.
  serviceObject(session.path(), QStringLiteral("org.freedesktop.Secret.Session"))
      .call(QStringLiteral("Close"));
  return created.type() == QDBusMessage::ReplyMessage;
}

class SecretServiceStoreTest : public testing::Test {
 protected:
  // The types must be registered before any secret or attribute map is sent over D-Bus. A skip in
  // SetUp also keeps the test body from running.
  void SetUp() override {
    registerSecretServiceTypes();
    if (!secretServiceRuns()) GTEST_SKIP() << "No credential service runs on this machine.";
  }
};

TEST_F(SecretServiceStoreTest, KeepsItemsThatEarlierReleasesWrote) {
  const QString key = uniqueKey();
  ASSERT_TRUE(writeEarlierItem(key, QByteArray("tok-ÿ+&=")));
  SecretServiceStore store(kTestService);

  EXPECT_EQ(await(store.read(key)).value, QString::fromUtf8("tok-ÿ+&="));

  // A new write replaces the item in place, in the same form, so an older release reads it too.
  ASSERT_TRUE(await(store.write(key, QStringLiteral("renewed"))).ok());
  const QList<QDBusObjectPath> items = itemsWith(earlierAttributes(key));
  // Exactly one match shows that the write found the earlier item by its attributes and replaced
  // it; different attributes would have left two items.
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(serviceObject(items.first().path(), QStringLiteral("org.freedesktop.Secret.Item"))
                .property("Label")
                .toString(),
            kTestService);
  EXPECT_EQ(await(store.read(key)).value, QStringLiteral("renewed"));

  ASSERT_TRUE(await(store.remove(key)).ok());
  // The search uses the earlier attributes again and covers locked items too, so nothing may be
  // left under this key.
  EXPECT_TRUE(itemsWith(earlierAttributes(key)).isEmpty());
}

TEST_F(SecretServiceStoreTest, KeysOfOtherServicesStayApart) {
  const QString key = uniqueKey();
  SecretServiceStore ours(kTestService);
  SecretServiceStore other(kTestService + QStringLiteral("Other"));
  ASSERT_TRUE(await(ours.write(key, QStringLiteral("ours"))).ok());

  EXPECT_FALSE(await(other.read(key)).value.has_value());
  // Removing a key that does not exist succeeds, and the next read shows that the other service's
  // item with the same key was not touched.
  EXPECT_TRUE(await(other.remove(key)).ok());
  EXPECT_EQ(await(ours.read(key)).value, QStringLiteral("ours"));
  // Cleans up, since the item would otherwise stay in the user's store after the test.
  EXPECT_TRUE(await(ours.remove(key)).ok());
}

TEST(SecretServiceStore, ReportsAMissingServiceAsSuch) {
  BareBus bare;
  // Makes sure that the first case below fails for lack of the service and not for lack of a bus.
  ASSERT_TRUE(bare.connection(QStringLiteral("bare")).isConnected());
  const QString unreachable = QStringLiteral("unix:path=/nonexistent/bus");

  // Two ways to have no backend: a working bus on which nobody offers the service, and a
  // connection that never came about.
  for (const QDBusConnection& bus :
       {bare.connection(QStringLiteral("bare")),
        QDBusConnection::connectToBus(unreachable, QStringLiteral("none"))}) {
    SecretServiceStore store(kTestService, bus);
    const QString key = uniqueKey();
    const SecretRead read = await(store.read(key));
    const SecretStatus written = await(store.write(key, QStringLiteral("x")));
    const SecretStatus removed = await(store.remove(key));
    EXPECT_TRUE(SecretServiceStore::isBackendMissing(read.error)) << read.error.toStdString();
    EXPECT_TRUE(SecretServiceStore::isBackendMissing(written.error)) << written.error.toStdString();
    EXPECT_TRUE(SecretServiceStore::isBackendMissing(removed.error)) << removed.error.toStdString();
    EXPECT_FALSE(read.value.has_value());
  }
  // Qt keeps named connections for the whole process until they are disconnected by name.
  QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

}  // namespace
