#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QTimer>

#include "bare_bus_fixture.h"
#include "platform/private/secret_service_secret.h"
#include "platform/secret_service_store.h"
#include "test_support.h"

namespace {

const QString kItemPath = QStringLiteral("/org/freedesktop/secrets/collection/login/1");
const QString kPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/u1");

// The way a service ends the unlock prompt that a locked item needs.
struct PromptEnding {
  bool dismissed = false;
  bool beforeReply = false;  // the Completed signal goes out before the Prompt call's reply
};

// A credential service whose one item is locked: unlocking it takes a prompt.
class LockedItemService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  using QObject::QObject;

 public slots:
  QList<QDBusObjectPath> SearchItems(const QMap<QString, QString>&,
                                     QList<QDBusObjectPath>& locked) {
    locked = {QDBusObjectPath(kItemPath)};
    return {};
  }
  QList<QDBusObjectPath> Unlock(const QList<QDBusObjectPath>&, QDBusObjectPath& prompt) {
    prompt = QDBusObjectPath(kPromptPath);
    return {};
  }
};

class UnlockPrompt : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")

 public:
  UnlockPrompt(QDBusConnection bus, PromptEnding ending) : bus_(std::move(bus)), ending_(ending) {}

  QStringList windowIds;

 public slots:
  void Prompt(const QString& windowId) {
    windowIds << windowId;
    if (ending_.beforeReply)
      complete();
    else
      QTimer::singleShot(0, this, &UnlockPrompt::complete);
  }

 private:
  void complete() {
    const QList<QDBusObjectPath> unlocked =
        ending_.dismissed ? QList<QDBusObjectPath>() : QList{QDBusObjectPath(kItemPath)};
    QDBusMessage completed = QDBusMessage::createSignal(
        kPromptPath, QStringLiteral("org.freedesktop.Secret.Prompt"), QStringLiteral("Completed"));
    completed << ending_.dismissed
              << QVariant::fromValue(QDBusVariant(QVariant::fromValue(unlocked)));
    bus_.send(completed);
  }

  QDBusConnection bus_;
  PromptEnding ending_;
};

class LockedItem : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Item")

 public:
  using QObject::QObject;
  bool deleted = false;

 public slots:
  QDBusObjectPath Delete() {
    deleted = true;
    return QDBusObjectPath(QStringLiteral("/"));
  }
};

TEST(SecretServicePrompt, UnlocksThroughThePromptOrReportsItsDismissal) {
  registerSecretServiceTypes();
  const struct {
    const char* name;
    PromptEnding ending;
  } cases[] = {
      {"completed after the reply", {false, false}},
      {"completed before the reply", {false, true}},
      {"dismissed", {true, false}},
  };
  for (const auto& c : cases) {
    BareBus bare;
    QDBusConnection serviceBus = bare.connection(QStringLiteral("service"));
    LockedItemService service;
    UnlockPrompt prompt(serviceBus, c.ending);
    LockedItem item;
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/secrets"), &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerObject(kPromptPath, &prompt, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerObject(kItemPath, &item, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.secrets")));

    SecretServiceStore store(QStringLiteral("QuorvaneTests"),
                             bare.connection(QStringLiteral("app")));
    const SecretStatus removed = await(store.remove(QStringLiteral("token")));

    EXPECT_EQ(prompt.windowIds, QStringList{QString()}) << c.name;  // no parent window
    EXPECT_EQ(item.deleted, !c.ending.dismissed) << c.name;
    EXPECT_EQ(removed.ok(), !c.ending.dismissed) << c.name << removed.error.toStdString();
    EXPECT_FALSE(SecretServiceStore::isBackendMissing(removed.error)) << c.name;
  }
}

}  // namespace

#include "secret_service_prompt_test.moc"
