/*
 * Plays the Secret Service's side of unlocking and deleting one item. SearchItems names the item
 * as locked, Unlock hands back a prompt path, Prompt notes the window id and ends the way
 * PromptEnd says, and Delete sets a flag. The exported objects share one named connection, and a
 * second connection stands ready to take the service name over. No unlocked state is kept between
 * the calls.
 */
#include "locked_secret_service.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QTimer>
#include <functional>

#include "bare_bus.h"

namespace {

const QString kServiceName = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kItemPath = QStringLiteral("/org/freedesktop/secrets/collection/login/1");
const QString kPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/u1");
using PromptEnd = LockedSecretService::PromptEnd;

class Service : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  QStringList searchedUsers;

 public slots:
  QList<QDBusObjectPath> SearchItems(const QMap<QString, QString>& attributes,
                                     QList<QDBusObjectPath>& locked) {
    searchedUsers << attributes.value(QStringLiteral("user"));
    // The return value lists unlocked items and the out parameter locked ones, so whatever the
    // attributes, a client finds the item only as locked.
    locked = {QDBusObjectPath(kItemPath)};
    return {};
  }
  QList<QDBusObjectPath> Unlock(const QList<QDBusObjectPath>&, QDBusObjectPath& prompt) {
    // An empty result with a prompt path tells the client that nothing is unlocked until it has
    // run that prompt.
    prompt = QDBusObjectPath(kPromptPath);
    return {};
  }
};

class UnlockPrompt : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Prompt")

 public:
  // Connections by name: a handle held here would keep the service's connection open after it
  // left.
  UnlockPrompt(QString connection, PromptEnd end, std::function<void()> leave, QString successor)
      : connection_(std::move(connection)),
        end_(end),
        leave_(std::move(leave)),
        successor_(std::move(successor)) {}

  QStringList windowIds;

 public slots:
  void Prompt(const QString& windowId) {
    windowIds << windowId;
    switch (end_) {
      case PromptEnd::completedBeforeReply:
        // Sent from inside the slot, the signal leaves first: Qt D-Bus sends the call's reply only
        // when the slot returns.
        return complete();
      case PromptEnd::completed:
      case PromptEnd::dismissed:
        // The zero timer fires from the event loop after this slot has returned, which puts the
        // signal behind the reply.
        QTimer::singleShot(0, this, &UnlockPrompt::complete);
        return;
      case PromptEnd::serviceLeaves:
        QTimer::singleShot(0, this, [this] { leave_(); });
        return;
      case PromptEnd::serviceChangesHands:
        QTimer::singleShot(0, this, [this] {
          // The name has to be free first: registerService does not queue for or take over a name
          // that another connection owns.
          QDBusConnection(connection_).unregisterService(kServiceName);
          QDBusConnection(successor_).registerService(kServiceName);
        });
        return;
      case PromptEnd::staysOpen:
        return;
    }
  }

 private:
  void complete() {
    const bool dismissed = end_ == PromptEnd::dismissed;
    const QList<QDBusObjectPath> unlocked =
        dismissed ? QList<QDBusObjectPath>() : QList{QDBusObjectPath(kItemPath)};
    QDBusMessage completed = QDBusMessage::createSignal(
        kPromptPath, QStringLiteral("org.freedesktop.Secret.Prompt"), QStringLiteral("Completed"));
    // The QDBusVariant makes the second argument a D-Bus variant, as the signal's signature asks;
    // a bare list would go out as an array. After a dismissal that list is empty.
    completed << dismissed << QVariant::fromValue(QDBusVariant(QVariant::fromValue(unlocked)));
    QDBusConnection(connection_).send(completed);
  }

  QString connection_;
  PromptEnd end_;
  std::function<void()> leave_;
  QString successor_;
};

class Item : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Item")

 public:
  bool deleted = false;

 public slots:
  QDBusObjectPath Delete() {
    deleted = true;
    // The path "/" stands for "no prompt needed", so the client takes the deletion as done.
    return QDBusObjectPath(QStringLiteral("/"));
  }
};

}  // namespace

class LockedSecretService::Objects {
 public:
  Objects(QString connection, PromptEnd end, std::function<void()> leave, QString successor)
      : prompt(std::move(connection), end, std::move(leave), std::move(successor)) {}

  Service service;
  UnlockPrompt prompt;
  Item item;
};

LockedSecretService::LockedSecretService(BareBus& bus, PromptEnd end)
    : connectionName_(QStringLiteral("secret-service")) {
  qDBusRegisterMetaType<QList<QDBusObjectPath>>();
  // Qt D-Bus has to know the map type before SearchItems, which takes one, can be called over the
  // bus.
  qDBusRegisterMetaType<QMap<QString, QString>>();
  const QString successor = QStringLiteral("secret-service-successor");
  // Opened for every PromptEnd, though only serviceChangesHands uses it; the prompt looks it up by
  // this name later.
  bus.connection(successor);
  QDBusConnection connection = bus.connection(connectionName_);
  objects_ = std::make_unique<Objects>(
      connectionName_, end, [this] { leave(); }, successor);
  // The service name comes last, so a client that sees it finds all three objects in place. The
  // first step that fails stops the chain and leaves registered_ false.
  registered_ =
      connection.registerObject(kServicePath, &objects_->service,
                                QDBusConnection::ExportAllSlots) &&
      connection.registerObject(kPromptPath, &objects_->prompt, QDBusConnection::ExportAllSlots) &&
      connection.registerObject(kItemPath, &objects_->item, QDBusConnection::ExportAllSlots) &&
      connection.registerService(kServiceName);
}

LockedSecretService::~LockedSecretService() = default;

QStringList LockedSecretService::promptWindowIds() const { return objects_->prompt.windowIds; }

QStringList LockedSecretService::searchedUsers() const { return objects_->service.searchedUsers; }

bool LockedSecretService::itemDeleted() const { return objects_->item.deleted; }

void LockedSecretService::leave() { QDBusConnection::disconnectFromBus(connectionName_); }

#include "locked_secret_service.moc"
