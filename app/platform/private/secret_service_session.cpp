/*
 * Opens an encrypted session with the credential service and applies its key to secrets. open()
 * makes a key pair, sends the public half, takes the service's public key and the session path
 * from the reply, and hands out the session only after the cipher key is derived. From then on
 * seal() and unseal() convert between clear bytes and the protocol's structure, and the destructor
 * closes the session on the bus.
 */
#include "platform/private/secret_service_session.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include "platform/private/secret_service_names.h"

namespace names = SecretServiceNames;

namespace {

using Opened = SecretServiceAnswer<std::unique_ptr<SecretServiceSession>>;

const QString kNoSessionKey =
    QStringLiteral("No session key could be made for the credential service.");
const QString kNoSession = QStringLiteral("The credential service opened no session.");
const QString kUnusablePeerKey =
    QStringLiteral("The credential service offered no usable session key.");

// The public key is wrapped in a QDBusVariant because the method takes its input as a D-Bus
// variant, not as a bare byte array.
QDBusMessage openSessionCall(const SecretSessionKey& key) {
  return secretServiceCall(names::kServicePath, names::kServiceInterface,
                           QStringLiteral("OpenSession"),
                           {QStringLiteral("dh-ietf1024-sha256-aes128-cbc-pkcs7"),
                            QVariant::fromValue(QDBusVariant(key.publicKey()))});
}

}  // namespace

SecretServiceSession::SecretServiceSession(QDBusConnection bus, QDBusObjectPath path,
                                           std::unique_ptr<SecretSessionKey> key)
    : bus_(std::move(bus)), path_(std::move(path)), key_(std::move(key)) {}

SecretServiceSession::~SecretServiceSession() {
  // Nothing waits on the close.
  bus_.asyncCall(secretServiceCall(path_.path(), names::kSession, QStringLiteral("Close")));
}

QCoro::Task<Opened> SecretServiceSession::open(const SecretServiceClient& client) {
  std::unique_ptr<SecretSessionKey> key = SecretSessionKey::generate();
  if (!key) co_return failedWith<std::unique_ptr<SecretServiceSession>>(kNoSessionKey);
  const QDBusMessage request = openSessionCall(*key);
  const auto opened = co_await client.call(request);
  if (!opened.ok()) co_return failedWith<std::unique_ptr<SecretServiceSession>>(opened.error);
  // The reply holds the service's public key at index 0 and the session path at index 1. A short
  // reply gives an empty path, which is refused here like "/".
  const QDBusObjectPath path = secretServiceArgument<QDBusObjectPath>(opened.value, 1);
  if (path.path().isEmpty() || path.path() == names::kNoObject)
    co_return failedWith<std::unique_ptr<SecretServiceSession>>(kNoSession);
  const QByteArray peer =
      secretServiceArgument<QDBusVariant>(opened.value, 0).variant().toByteArray();
  // Owned before the key is checked, so that a refused session is closed too.
  std::unique_ptr<SecretServiceSession> session(
      new SecretServiceSession(client.bus(), path, std::move(key)));
  // A missing or wrongly typed peer key has become an empty array by now, and agree() refuses that
  // as well.
  if (!session->key_->agree(peer))
    co_return failedWith<std::unique_ptr<SecretServiceSession>>(kUnusablePeerKey);
  co_return answered(std::move(session));
}

std::optional<SecretServiceSecret> SecretServiceSession::seal(const QByteArray& plain,
                                                              const QString& contentType) const {
  std::optional<SealedSecret> sealed = key_->seal(plain);
  if (!sealed) return std::nullopt;
  // The session path goes along so that the service knows which session's key decrypts the value.
  return SecretServiceSecret{path_, sealed->iv, sealed->ciphertext, contentType};
}

std::optional<QByteArray> SecretServiceSession::unseal(const SecretServiceSecret& secret) const {
  return key_->open(SealedSecret{secret.parameters, secret.value});
}
