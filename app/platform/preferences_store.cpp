/*
 * Keeps all preferences in one JSON object in memory and rewrites the whole file after each
 * change. A setter changes the memory at once, then persist() hands a copy to a single background
 * thread and the caller awaits the outcome. The values have no lock, so calls on the store belong
 * on one thread; the writer works on copies alone. Opening decides whether the store is available,
 * and no change is accepted when it is not.
 */
#include "platform/preferences_store.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include "base/app_logger.h"
#include "base/atomic_file_write.h"
#include "base/json.h"
#include "platform/app_directories.h"
#include "platform/stored_file_set_aside.h"

namespace {

// A missing file is a normal first start; only an unreadable one has to be set aside.
enum class ReadOutcome { missing, read, unreadable };

ReadOutcome readDocument(const QString& path, PreferencesStore::Document& out) {
  QFile file(path);
  if (!file.exists()) return ReadOutcome::missing;
  if (!file.open(QIODevice::ReadOnly)) return ReadOutcome::unreadable;
  const QByteArray bytes = file.readAll();
  // Capped nesting: copying or printing a deeper document would overflow the stack.
  std::optional<Json> parsed = parseJson(std::string_view(bytes.constData(), size_t(bytes.size())));
  // Valid JSON of another kind, such as [1, 2], counts as unreadable too, because the getters and
  // setters need an object.
  if (!parsed || !parsed->is_object()) return ReadOutcome::unreadable;
  // The output is touched only on success, so a failed read leaves the caller's document as it
  // was.
  out = std::move(*parsed);
  return ReadOutcome::read;
}

// The reason when the file could not be replaced.
std::optional<QString> writeDocument(const QString& path,
                                     const PreferencesStore::Document& document) {
  // Runs on the writer thread and uses nothing but its arguments. The text must stay alive through
  // the write, which only gets a view of it.
  const std::string text = document.dump();
  const std::optional<QString> failure = writeFileAtomically(
      path, QByteArrayView(text.data(), qsizetype(text.size())), {kOwnerOnlyFile});
  if (failure)
    appLog(QStringLiteral("The preferences were not saved, the stored ones stay: ") + *failure,
           LogLevel::warning);
  return failure;
}

std::string keyText(const QString& key) { return key.toStdString(); }

}  // namespace

PreferencesStore& PreferencesStore::instance() {
  // Built on the first call, so the file is read then and not at program start.
  static PreferencesStore store(QDir(appHomePath()).filePath(QString::fromLatin1(kFileName)));
  return store;
}

PreferencesStore::PreferencesStore(QString filePath) : filePath_(std::move(filePath)) {
  // A single thread makes the writes run in the order they were queued; with more, an older copy
  // could replace a newer one.
  writer_.setMaxThreadCount(1);
  available_ = open();
}

// Queued writes are finished first, so a change made just before destruction still gets its
// attempt at the file.
PreferencesStore::~PreferencesStore() { writer_.waitForDone(); }

bool PreferencesStore::open() {
  switch (readDocument(filePath_, values_)) {
    case ReadOutcome::missing:
    case ReadOutcome::read:
      return true;
    case ReadOutcome::unreadable:
      break;
  }
  // An unreadable store is kept aside under a dated name, never lost, and opened afresh.
  setAsidePath_ = setStoredFileAside(filePath_, QStringLiteral("unreadable"));
  // With the old file still in place, a write would destroy it, so the store stays unavailable.
  if (!setAsidePath_) return false;
  appLog(QStringLiteral("The preferences could not be read and were kept as ") + *setAsidePath_,
         LogLevel::warning);
  values_ = Document::object();
  // The path must now be free; finding a file there still means the store cannot start afresh.
  return readDocument(filePath_, values_) == ReadOutcome::missing;
}

std::optional<QString> PreferencesStore::getPreferenceString(const QString& key) const {
  const auto it = values_.find(keyText(key));
  // A value of another kind counts as unset: the number 5 stored under the key gives none here, as
  // does a missing key.
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> PreferencesStore::getPreferenceBool(const QString& key) const {
  const auto it = values_.find(keyText(key));
  if (it == values_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<qint64> PreferencesStore::getPreferenceInt(const QString& key) const {
  const auto it = values_.find(keyText(key));
  // Only whole numbers count: 3 is returned, while 3.0 is stored as a floating-point number and
  // gives none.
  if (it == values_.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<qint64>();
}

std::optional<PreferencesStore::Document> PreferencesStore::getPreference(
    const QString& key) const {
  const auto it = values_.find(keyText(key));
  if (it == values_.end()) return std::nullopt;
  // Built in place because the JSON type converts to and from many others, which makes a plain
  // return prone to the wrong conversion.
  return std::optional<Document>(std::in_place, *it);
}

bool PreferencesStore::containsPreference(const QString& key) const {
  return values_.contains(keyText(key));
}

QCoro::Task<bool> PreferencesStore::setPreferenceString(QString key, QString value) {
  // Key and value are converted here and passed by value, so the coroutine owns them while it is
  // suspended.
  return store(keyText(key), value.toStdString());
}

QCoro::Task<bool> PreferencesStore::setPreferenceBool(QString key, bool value) {
  return store(keyText(key), value);
}

QCoro::Task<bool> PreferencesStore::setPreferenceInt(QString key, qint64 value) {
  return store(keyText(key), value);
}

QCoro::Task<bool> PreferencesStore::setPreferences(Document values) {
  if (!available_) co_return false;
  // Merges rather than replaces: {"a":1,"b":2} given {"b":3,"c":4} becomes {"a":1,"b":3,"c":4}.
  // The argument must be an object, as the entries of an array have no keys.
  for (auto it = values.begin(); it != values.end(); ++it)
    values_[it.key()] = std::move(it.value());
  co_return co_await persist();
}

QCoro::Task<bool> PreferencesStore::removePreference(QString key) {
  if (!available_) co_return false;
  // Removing an unset key changes nothing but still writes the file and reports that write's
  // outcome.
  values_.erase(keyText(key));
  co_return co_await persist();
}

QCoro::Task<void> PreferencesStore::clearPreferences() {
  if (!available_) co_return;
  values_ = Document::object();
  co_await persist();
}

QCoro::Task<bool> PreferencesStore::store(std::string key, Document value) {
  if (!available_) co_return false;
  // Reads give the new value from here on, even if the write fails. False then means only that the
  // file lacks it, and the next successful write brings it along, since every write holds the
  // whole document.
  values_[key] = std::move(value);
  co_return co_await persist();
}

QCoro::Task<bool> PreferencesStore::persist() {
  // The writer takes a snapshot; writes run one at a time in the order they were asked for.
  const SaveOutcome outcome = saveOutcome_;
  // The arguments are copied when the job is queued, so later changes cannot reach a write in
  // progress. After the wait only locals are used, which is why the outcome callback was copied
  // beforehand.
  const std::optional<QString> failure =
      co_await QtConcurrent::run(&writer_, writeDocument, filePath_, values_);
  if (outcome) outcome(failure);
  co_return !failure;
}

QCoro::Task<void> PreferencesStore::flush() {
  // An empty job on the single writer thread can finish only after all the writes queued before
  // it.
  co_await QtConcurrent::run(&writer_, [] {});
}
