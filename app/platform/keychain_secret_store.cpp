/*
 * Keeps secrets in the platform's credential service, using one QtKeychain job per operation. Each
 * method builds a job, awaits its finished signal and turns the job's error into the returned
 * result. The calls need a running event loop, since the job is started from it.
 */
#include "platform/keychain_secret_store.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// Also serves as a marker: isBackendMissing() recognises the case by this prefix, so text put in
// front of it would break that test.
const QString kNoBackend = QStringLiteral("No credential service is available: ");

template <typename JobType>
std::unique_ptr<JobType> makeJob(const QString& service, const QString& key) {
  auto job = std::make_unique<JobType>(service);
  // The unique_ptr owns the job, whose error and text are read after it finishes; a job that also
  // deleted itself would be freed twice.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

QString errorText(const QKeychain::Job& job) {
  // Without a session bus the Linux backends fail with an unspecific error.
  const bool noBus = job.error() == QKeychain::OtherError && !QDBusConnection::sessionBus().isConnected();
  if (job.error() == QKeychain::NoBackendAvailable || noBus) return kNoBackend + job.errorString();
  return job.errorString();
}

// Starts the job from the event loop once the caller waits for its end.
QCoro::Task<void> finished(QKeychain::Job& job) {
  // A job that finished before co_await had connected to the signal would leave the coroutine
  // waiting forever; the zero timer puts the start after that connection.
  QTimer::singleShot(0, &job, [&job] { job.start(); });
  co_await qCoro(&job, &QKeychain::Job::finished);
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

bool KeychainSecretStore::isBackendMissing(const QString& error) {
  return error.startsWith(kNoBackend);
}

QCoro::Task<SecretRead> KeychainSecretStore::read(QString key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
  co_await finished(*job);
  // An absent entry is no failure: the default result carries no error text, unlike the one below.
  if (job->error() == QKeychain::EntryNotFound) co_return SecretRead{};
  if (job->error() != QKeychain::NoError) co_return SecretRead{std::nullopt, errorText(*job)};
  co_return SecretRead{job->textData(), {}};
}

QCoro::Task<SecretStatus> KeychainSecretStore::write(QString key, QString value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
  job->setTextData(value);
  co_await finished(*job);
  if (job->error() != QKeychain::NoError) co_return SecretStatus{errorText(*job)};
  co_return SecretStatus{};
}

QCoro::Task<SecretStatus> KeychainSecretStore::remove(QString key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
  co_await finished(*job);
  // Removing an entry that does not exist counts as success, because the wanted state already
  // holds.
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
    co_return SecretStatus{errorText(*job)};
  co_return SecretStatus{};
}
