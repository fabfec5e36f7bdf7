/*
 * Edits the script list in memory first and in the app database second. Each operation copies the
 * current list, changes the copy, publishes it as data and then passes the change to the data
 * source.
 */
#include "model/scripts_notifier.h"

#include <algorithm>

#include "model/private/source_watch.h"

namespace {

const StreamProvider<QList<Script>> storedScriptsProvider =
    sourceStream(QStringLiteral("storedScriptsProvider"), &AppDataSource::watchScripts);

}  // namespace

ScriptsNotifier::ScriptsNotifier() : StreamStateNotifier(storedScriptsProvider) {}

void ScriptsNotifier::putScript(const Script& script) {
  QList<Script> scripts = scriptsOrEmpty();
  const auto it = std::find_if(scripts.begin(), scripts.end(),
                               [&](const Script& other) { return other.id == script.id; });
  // An existing script keeps its place in the list; a new id goes to the end.
  if (it == scripts.end())
    scripts.append(script);
  else
    *it = script;
  setState(AsyncValue<QList<Script>>::data(scripts));
  // With no data source set, the published list still changes but nothing is written.
  if (AppDataSource* source = container().read(appDataSourceProvider)) source->storeScript(script);
}

void ScriptsNotifier::removeStoredScript(qint64 id) {
  QList<Script> scripts = scriptsOrEmpty();
  scripts.removeIf([id](const Script& script) { return script.id == id; });
  setState(AsyncValue<QList<Script>>::data(scripts));
  if (AppDataSource* source = container().read(appDataSourceProvider)) source->deleteScript(id);
}

QList<Script> ScriptsNotifier::scriptsOrEmpty() const { return state().valueOr({}); }
