/*
 * Talks to the credential service over D-Bus in coroutines that return either a value or an error
 * text. Every request goes through call(), which turns bus errors into readable messages. The
 * service may answer a request with a prompt for the user; prompt() shows it and waits for its
 * end, and unlock() and defaultCollection() build on that. Searching and fetching the default
 * collection both finish by unlocking what they found. The client must outlive its running
 * coroutines, since they use its bus connection.
 */
#include "platform/private/secret_service_client.h"

#include <QCoroSignal>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <memory>

#include "platform/private/secret_prompt_watcher.h"
#include "platform/private/secret_service_names.h"

namespace names = SecretServiceNames;

// A prefix: the reason is appended, either the missing bus or the bus's own error text.
const QString SecretServiceClient::kNoBackend =
    QStringLiteral("No credential service is available: ");

namespace {

const QString kNoBus = QStringLiteral("there is no session bus.");
const QString kPromptUnfollowed =
    QStringLiteral("The credential service's prompt could not be followed.");
const QString kPromptDismissed = QStringLiteral("The credential service's prompt was dismissed.");
const QString kNoDefaultCollection =
    QStringLiteral("The credential service made no default collection.");
const QString kCollectionLocked =
    QStringLiteral("The credential service's default collection stays locked.");

const QString kNoAnswer = QStringLiteral("The credential service did not answer.");

// The bus ends a call the service does not answer in time, or leaves unanswered as it goes.
QCoro::Task<QDBusMessage> reply(const QDBusConnection& bus, const QDBusMessage& message) {
  // The bus and the message are held by reference across the wait, so the caller must keep both
  // alive until this finishes, as call() does by awaiting it directly.
  QDBusPendingCallWatcher watcher(bus.asyncCall(message, SecretServiceClient::kCallTimeoutMs));
  // A call that has already finished is read at once; only a pending one suspends the coroutine.
  if (!watcher.isFinished()) co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
  const QDBusMessage answer = watcher.reply();
  co_return answer;
}

// No session bus, or nothing on it that owns or can start the service.
bool meansNoService(const QString& errorName) {
  // The last test is a prefix, as a failed service start has several error names, such as
  // Spawn.ServiceNotFound.
  return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
         errorName.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
}

// Kept apart from a missing service: here the call was made but no answer came back.
bool meansNoAnswer(const QString& errorName) {
  return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

QString errorText(const QDBusMessage& error) {
  // An error may come without a message; its name is then the only reason to give.
  const QString reason = error.errorMessage().isEmpty() ? error.errorName() : error.errorMessage();
  if (meansNoService(error.errorName())) return SecretServiceClient::kNoBackend + reason;
  if (meansNoAnswer(error.errorName())) return kNoAnswer;
  return QStringLiteral("The credential service failed: ") + reason;
}

// A waiter resumes from inside the watcher's own slot, so deleting the watcher directly would
// destroy an object whose method is still running.
struct LaterDeletion {
  void operator()(QObject* object) const { object->deleteLater(); }
};

// An empty path is what a default-made object path holds, so a value that could not be converted
// counts as none too.
bool isNone(const QDBusObjectPath& path) {
  return path.path().isEmpty() || path.path() == names::kNoObject;
}

// The arguments of CreateCollection in order: the properties, then the alias. The alias is the one
// defaultCollection() looks up, so the new collection can be found by it next time.
QVariantList collectionProperties() {
  return {QVariantMap{
              {QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Login")}},
          QStringLiteral("default")};
}

}  // namespace

// Only builds the message; nothing is sent until it is passed to call().
QDBusMessage secretServiceCall(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(names::kService, path, interface, method);
  message.setArguments(arguments);
  return message;
}

SecretServiceClient::SecretServiceClient(QDBusConnection bus) : bus_(std::move(bus)) {
  // QtDBus can marshal custom types only once they are registered, so this comes before any
  // request.
  registerSecretServiceTypes();
}

QCoro::Task<SecretServiceAnswer<QVariantList>> SecretServiceClient::call(
    QDBusMessage message) const {
  // Checked first so that a missing session bus gets its own message instead of a general bus
  // error.
  if (!bus_.isConnected()) co_return failedWith<QVariantList>(kNoBackend + kNoBus);
  const QDBusMessage answer = co_await reply(bus_, message);
  // Anything but a proper reply is a failure, whether the service sent the error or the bus made
  // it.
  if (answer.type() != QDBusMessage::ReplyMessage)
    co_return failedWith<QVariantList>(errorText(answer));
  co_return answered(answer.arguments());
}

QCoro::Task<SecretServiceAnswer<QDBusVariant>> SecretServiceClient::prompt(
    QDBusObjectPath prompt) const {
  // No prompt is needed, which is a success with an empty result. Callers can therefore pass on
  // the path they received without testing it.
  if (isNone(prompt)) co_return answered(QDBusVariant());
  // Watching before the prompt shows, so that no end and no change of the service's owner is
  // missed; a prompt waits for the user, without a time-out of its own.
  const std::unique_ptr<SecretPromptWatcher, LaterDeletion> watcher(
      new SecretPromptWatcher(bus_, prompt));
  // Without the subscription the Completed signal would never arrive, and the wait below could
  // last forever.
  if (!watcher->listening()) co_return failedWith<QDBusVariant>(kPromptUnfollowed);
  // No parent window to attach the prompt to.
  const QDBusMessage show =
      secretServiceCall(prompt.path(), names::kPrompt, QStringLiteral("Prompt"), {QString()});
  // This call only asks for the prompt to be shown, so its time-out does not limit the user. The
  // outcome arrives later through the watcher.
  const auto shown = co_await call(show);
  if (!shown.ok()) co_return failedWith<QDBusVariant>(shown.error);
  // The prompt may already have ended while the call above was answered; the watcher keeps that
  // end, so the wait still returns.
  co_await watcher->ended().wait();
  if (watcher->dismissed()) co_return failedWith<QDBusVariant>(kPromptDismissed);
  // Copied out while the watcher is still held, since the result belongs to it.
  const QDBusVariant result = watcher->result();
  co_return answered(result);
}

QCoro::Task<SecretServiceAnswer<SecretObjects>> SecretServiceClient::unlock(
    SecretObjects objects) const {
  // Nothing to unlock costs no bus call; search() relies on this when it found no locked items.
  if (objects.isEmpty()) co_return answered(SecretObjects());
  const QDBusMessage request =
      secretServiceCall(names::kServicePath, names::kServiceInterface, QStringLiteral("Unlock"),
                        {QVariant::fromValue(objects)});
  const auto unlocked = co_await call(request);
  if (!unlocked.ok()) co_return failedWith<SecretObjects>(unlocked.error);
  // The reply holds the objects unlocked at once, then the path of a prompt for the rest.
  const QDBusObjectPath unlockPrompt = secretServiceArgument<QDBusObjectPath>(unlocked.value, 1);
  const auto prompted = co_await prompt(unlockPrompt);
  if (!prompted.ok()) co_return failedWith<SecretObjects>(prompted.error);
  SecretObjects result = secretServiceArgument<SecretObjects>(unlocked.value, 0);
  // Joins both parts: asked for A and B, with A unlocked at once and the prompt giving B, the
  // result is A and B. Without a prompt the variant is empty and adds nothing.
  result += qdbus_cast<SecretObjects>(prompted.value.variant());
  co_return answered(result);
}

QCoro::Task<SecretServiceAnswer<SecretObjects>> SecretServiceClient::search(
    SecretAttributes attributes) const {
  const QDBusMessage request =
      secretServiceCall(names::kServicePath, names::kServiceInterface,
                        QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)});
  const auto found = co_await call(request);
  if (!found.ok()) co_return failedWith<SecretObjects>(found.error);
  // The service reports its matches in two lists, unlocked and locked; the second has to go
  // through unlock() before its items are usable.
  const SecretObjects items = secretServiceArgument<SecretObjects>(found.value, 0);
  const SecretObjects locked = secretServiceArgument<SecretObjects>(found.value, 1);
  const auto unlocked = co_await unlock(locked);
  // One failed unlock fails the whole search: with two unlocked matches and one locked, dismissing
  // the prompt gives an error, not the two items.
  if (!unlocked.ok()) co_return failedWith<SecretObjects>(unlocked.error);
  co_return answered(items + unlocked.value);
}

QCoro::Task<SecretServiceAnswer<QDBusObjectPath>> SecretServiceClient::defaultCollection() const {
  const QDBusMessage readAlias =
      secretServiceCall(names::kServicePath, names::kServiceInterface, QStringLiteral("ReadAlias"),
                        {QStringLiteral("default")});
  const auto read = co_await call(readAlias);
  if (!read.ok()) co_return failedWith<QDBusObjectPath>(read.error);
  QDBusObjectPath collection = secretServiceArgument<QDBusObjectPath>(read.value, 0);
  // No collection carries the alias yet, so one is created under it.
  if (isNone(collection)) {
    const QDBusMessage create =
        secretServiceCall(names::kServicePath, names::kServiceInterface,
                          QStringLiteral("CreateCollection"), collectionProperties());
    const auto created = co_await call(create);
    if (!created.ok()) co_return failedWith<QDBusObjectPath>(created.error);
    collection = secretServiceArgument<QDBusObjectPath>(created.value, 0);
    // The service either creates the collection at once and returns its path, or returns none
    // together with a prompt that must complete first.
    if (isNone(collection)) {
      const QDBusObjectPath createPrompt = secretServiceArgument<QDBusObjectPath>(created.value, 1);
      const auto prompted = co_await prompt(createPrompt);
      if (!prompted.ok()) co_return failedWith<QDBusObjectPath>(prompted.error);
      // After a prompt the new path comes as the prompt's result, not in the reply to
      // CreateCollection.
      collection = qdbus_cast<QDBusObjectPath>(prompted.value.variant());
    }
    // Catches a prompt that was needed but not given, and a result that holds no path.
    if (isNone(collection)) co_return failedWith<QDBusObjectPath>(kNoDefaultCollection);
  }
  const SecretObjects toUnlock{collection};
  // Asked for a found and a newly created collection alike, as neither is known to be unlocked.
  const auto unlocked = co_await unlock(toUnlock);
  if (!unlocked.ok()) co_return failedWith<QDBusObjectPath>(unlocked.error);
  // A successful answer may still leave the collection out, so it must be in the returned list
  // before it is handed to the caller.
  if (!unlocked.value.contains(collection))
    co_return failedWith<QDBusObjectPath>(kCollectionLocked);
  co_return answered(collection);
}
