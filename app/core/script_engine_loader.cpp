/*
 * Fetches the script engine from its module on demand and keeps the pointer.
 */
#include "core/script_engine_loader.h"

#include "l10n/message_catalogue.h"

ScriptEngineLoader& ScriptEngineLoader::instance() {
  static ScriptEngineLoader loader(QStringLiteral(QUORVANE_SCRIPT_ENGINE_MODULE));
  return loader;
}

ScriptEngineLoader::ScriptEngineLoader(QString modulePath)
    : module_(std::move(modulePath), QStringLiteral("script engine")) {}

QString ScriptEngineLoader::failure() { return appMessages().scriptEngineUnavailable(); }

ScriptEngine* ScriptEngineLoader::engine() {
  // A failed load leaves engine_ null, so the next call asks the module again; a loaded engine is
  // returned directly.
  if (!engine_)
    if (const auto entry = module_.entry<ScriptEngineEntry>(kScriptEngineEntryName))
      engine_ = entry();
  return engine_;
}
