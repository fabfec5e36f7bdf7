/*
 * Saves and deletes scripts, keeping each script's row, its text file and the subscription
 * profile's reference in step. Saving goes from label check to file to row, so a row is put only
 * once its text is on disk. Deleting goes the other way, row first, and a file that can't be
 * removed is only logged.
 */
#include "profiles/script_store.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

#include "base/app_logger.h"
#include "base/atomic_file_write.h"
#include "model/proxy_providers.h"
#include "model/setup_providers.h"
#include "profiles/snowflake_id_generator.h"
#include "profiles/subscription_profile.h"

namespace {

// The error text, empty on success.
QString writeTextFile(const QString& path, const QString& text) {
  return writeFileAtomically(path, text.toUtf8()).value_or(QString());
}

// QtConcurrent copies both strings, so the caller's may go away while the pool thread writes.
QFuture<QString> writeTextFileLater(const QString& path, const QString& text) {
  return QtConcurrent::run(&writeTextFile, path, text);
}

void removeFile(const QString& path) {
  if (QFile::exists(path) && !QFile::remove(path))
    appLog(QStringLiteral("Could not delete the script file ") + path, LogLevel::warning);
}

}  // namespace

const QString ScriptStore::kNewScriptText =
    QStringLiteral("const main = (config) => {\n  return config;\n}");

Script ScriptStore::newScript(const QString& label) {
  return Script{nextId(), label, QDateTime::currentDateTime()};
}

bool ScriptStore::scriptLabelExists(const QString& label) const {
  const QList<Script> scripts = container_.notifier(scriptsProvider).scriptsOrEmpty();
  return std::any_of(scripts.begin(), scripts.end(),
                     [&](const Script& script) { return script.label == label; });
}

ScriptLabelCheck ScriptStore::checkLabel(const QString& label,
                                         const std::optional<QString>& storedLabel) const {
  if (label.isEmpty()) return ScriptLabelCheck::empty;
  // Without a stored label the first comparison is true, so a new script's label is looked up; an
  // unchanged label skips the lookup, where it would find itself.
  if (label != storedLabel && scriptLabelExists(label)) return ScriptLabelCheck::exists;
  return ScriptLabelCheck::accepted;
}

// The arguments are taken by value because the coroutine still uses them after it is suspended.
QCoro::Task<ScriptSaveOutcome> ScriptStore::saveScript(std::optional<Script> script, QString label,
                                                       QString text) {
  ScriptSaveOutcome outcome;
  const std::optional<QString> storedLabel =
      script ? std::optional<QString>(script->label) : std::nullopt;
  outcome.label = checkLabel(label, storedLabel);
  if (outcome.label != ScriptLabelCheck::accepted) co_return outcome;
  // An existing script keeps its id and so its file; a new one gets its id here, as the path
  // depends on it.
  Script stored = script ? *script : newScript(label);
  stored.label = label;
  QFuture<QString> write = writeTextFileLater(pathForId_(stored.id), text);
  outcome.writeError = co_await write;
  if (!outcome.writeError.isEmpty()) co_return outcome;
  stored.lastUpdateTime = QDateTime::currentDateTime();
  container_.notifier(scriptsProvider).putScript(stored);
  outcome.saved = stored;
  co_return outcome;
}

bool ScriptStore::deleteScript(qint64 id) {
  container_.notifier(scriptsProvider).removeStoredScript(id);
  removeFile(pathForId_(id));
  Profile profile = subscriptionProfileIn(container_.read(profilesProvider));
  // With no stored subscription profile the placeholder comes back with the standard type, so this
  // returns before it could be put into the list.
  if (profile.overwriteType != OverwriteType::script || profile.scriptId != id) return false;
  profile.overwriteType = OverwriteType::standard;
  profile.scriptId.reset();
  container_.notifier(profilesProvider).putProfile(profile);
  return true;
}
