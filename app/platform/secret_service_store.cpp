/*
 * Reads, writes and removes secrets as items of the desktop's credential service. Each operation
 * is a coroutine with its own client: read() and remove() first search by service and key, while
 * write() asks for the default collection. Secrets cross the bus sealed by a session that lives as
 * long as the operation and is closed when it ends. The first failing step ends the operation, and
 * its error text becomes the result.
 */
#include "platform/secret_service_store.h"

#include <openssl/crypto.h>
#include <QDBusVariant>

#include "platform/private/secret_service_client.h"
#include "platform/private/secret_service_names.h"
#include "platform/private/secret_service_session.h"

namespace names = SecretServiceNames;

namespace {

// The schema, type and content type that earlier releases' items carry.
const QString kSchema = QStringLiteral("org.qt.keychain");
const QString kContentType = QStringLiteral("text/plain");
const QString kUndecryptable =
    QStringLiteral("The credential service returned a secret that does not decrypt.");
const QString kNotEncrypted = QStringLiteral("The secret could not be encrypted.");

// What finds the item of a key; earlier releases' items match it too.
SecretAttributes lookup(const QString& service, const QString& key) {
  // Both searching and creating start from these two attributes, so changing them would leave
  // stored items unfindable.
  return {{QStringLiteral("server"), service}, {QStringLiteral("user"), key}};
}

QDBusMessage createItemCall(const QDBusObjectPath& collection, const QString& service,
                            const QString& key, const SecretServiceSecret& secret) {
  SecretAttributes attributes = lookup(service, key);
  // Type and schema are stored with the item but are not searched for, so an item is found
  // whatever it holds there.
  attributes.insert(QStringLiteral("type"), QStringLiteral("plaintext"));
  attributes.insert(QStringLiteral("xdg:schema"), kSchema);
  const QVariantMap properties{
      {QStringLiteral("org.freedesktop.Secret.Item.Label"), service},
      {QStringLiteral("org.freedesktop.Secret.Item.Type"), kSchema},
      {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(attributes)}};
  // Asks the service to overwrite an item with the same attributes instead of adding a second one,
  // so writing a key again updates it.
  const bool replace = true;
  return secretServiceCall(collection.path(), names::kCollection, QStringLiteral("CreateItem"),
                           {properties, QVariant::fromValue(secret), replace});
}

SecretRead readFailure(const QString& error) {
  SecretRead read;
  read.error = error;
  return read;
}

SecretRead readValue(const QByteArray& utf8) {
  SecretRead read;
  read.value = QString::fromUtf8(utf8);
  return read;
}

SecretStatus status(const QString& error = {}) {
  SecretStatus result;
  result.error = error;
  return result;
}

// Wipes a buffer that held a secret in clear.
struct WipeOnExit {
  // A reference, so the buffer must be declared before the guard; it then still exists when the
  // guard runs.
  QByteArray& bytes;
  ~WipeOnExit() { OPENSSL_cleanse(bytes.data(), size_t(bytes.size())); }
};

}  // namespace

SecretServiceStore::SecretServiceStore(QString service, QDBusConnection bus)
    : service_(std::move(service)), bus_(std::move(bus)) {}

// Compares only the start, so an error that carries further detail after the constant text still
// counts.
bool SecretServiceStore::isBackendMissing(const QString& error) {
  return error.startsWith(SecretServiceClient::kNoBackend);
}

QCoro::Task<SecretRead> SecretServiceStore::read(QString key) {
  const SecretServiceClient client(bus_);
  // service_ is read before the first suspension; after that the coroutine works on its own copies
  // and locals.
  const SecretAttributes attributes = lookup(service_, key);
  const auto items = co_await client.search(attributes);
  if (!items.ok()) co_return readFailure(items.error);
  // Neither value nor error is set, which callers read as nothing stored under the key. No session
  // is opened in this case.
  if (items.value.isEmpty()) co_return SecretRead();
  const auto session = co_await SecretServiceSession::open(client);
  if (!session.ok()) co_return readFailure(session.error);
  // The session's path tells the service which key to encrypt the reply with. If several items
  // match, the first one is read.
  const QDBusMessage request =
      secretServiceCall(items.value.first().path(), names::kItem, QStringLiteral("GetSecret"),
                        {QVariant::fromValue(session.value->path())});
  const auto got = co_await client.call(request);
  if (!got.ok()) co_return readFailure(got.error);
  std::optional<QByteArray> plain =
      session.value->unseal(secretServiceArgument<SecretServiceSecret>(got.value, 0));
  if (!plain) co_return readFailure(kUndecryptable);
  // The result is built from the buffer before the guard's destructor clears it.
  const WipeOnExit wipe{*plain};
  co_return readValue(*plain);
}

QCoro::Task<SecretStatus> SecretServiceStore::write(QString key, QString value) {
  // Copied before the first suspension because it is needed again after several awaits, when the
  // store itself may be gone.
  const QString service = service_;
  const SecretServiceClient client(bus_);
  const auto collection = co_await client.defaultCollection();
  if (!collection.ok()) co_return status(collection.error);
  const auto session = co_await SecretServiceSession::open(client);
  if (!session.ok()) co_return status(session.error);
  // A named local instead of a temporary, so that the guard below can wipe it on each way out.
  QByteArray plain = value.toUtf8();
  const WipeOnExit wipe{plain};
  const std::optional<SecretServiceSecret> secret = session.value->seal(plain, kContentType);
  if (!secret) co_return status(kNotEncrypted);
  const QDBusMessage request = createItemCall(collection.value, service, key, *secret);
  const auto created = co_await client.call(request);
  if (!created.ok()) co_return status(created.error);
  // The reply holds the new item at index 0 and a prompt at index 1. The item may not exist until
  // the prompt is completed, so the prompt's outcome decides the result.
  const QDBusObjectPath prompt = secretServiceArgument<QDBusObjectPath>(created.value, 1);
  const auto prompted = co_await client.prompt(prompt);
  co_return status(prompted.error);
}

QCoro::Task<SecretStatus> SecretServiceStore::remove(QString key) {
  const SecretServiceClient client(bus_);
  const SecretAttributes attributes = lookup(service_, key);
  const auto items = co_await client.search(attributes);
  if (!items.ok()) co_return status(items.error);
  // Deletes every match, so no duplicate is left for a later read to find. A failure stops the
  // loop, and items deleted before it stay deleted. With no matches the loop is skipped and the
  // call succeeds.
  for (const QDBusObjectPath& item : items.value) {
    const QDBusMessage request =
        secretServiceCall(item.path(), names::kItem, QStringLiteral("Delete"));
    const auto deleted = co_await client.call(request);
    if (!deleted.ok()) co_return status(deleted.error);
    // Unlike item creation, deletion returns just a prompt, hence index 0.
    const QDBusObjectPath prompt = secretServiceArgument<QDBusObjectPath>(deleted.value, 0);
    const auto prompted = co_await client.prompt(prompt);
    if (!prompted.ok()) co_return status(prompted.error);
  }
  co_return status();
}
