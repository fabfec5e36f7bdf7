#include "core/script_engine_loader.h"

#include "base/app_logger.h"
#include "l10n/message_catalogue.h"

ScriptEngineLoader& ScriptEngineLoader::instance() {
  static ScriptEngineLoader loader(QStringLiteral(QUORVANE_SCRIPT_ENGINE_MODULE));
  return loader;
}

ScriptEngineLoader::ScriptEngineLoader(QString modulePath) : module_(std::move(modulePath)) {
  module_.setLoadHints(QLibrary::PreventUnloadHint);
}

QString ScriptEngineLoader::failure() { return appMessages().scriptEngineUnavailable(); }

ScriptEngine* ScriptEngineLoader::engine() {
  if (tried_) return engine_;
  tried_ = true;
  const auto entry = reinterpret_cast<ScriptEngineEntry>(module_.resolve(kScriptEngineEntryName));
  if (!entry) {
    appLog(QStringLiteral("the script engine cannot be loaded: ") + module_.errorString(),
           LogLevel::warning);
    return nullptr;
  }
  engine_ = entry();
  return engine_;
}
