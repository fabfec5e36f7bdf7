/*
 * Loads a library once and remembers the function resolved from it, or the failure.
 */
#include "base/on_demand_module.h"

#include "base/app_logger.h"

OnDemandModule::OnDemandModule(QString path, QString what)
    : library_(std::move(path)), what_(std::move(what)) {
  library_.setLoadHints(QLibrary::PreventUnloadHint);
}

QFunctionPointer OnDemandModule::resolve(const char* name) {
  // Later calls ignore `name` and return the first result, null included.
  if (tried_) return entry_;
  tried_ = true;
  entry_ = library_.resolve(name);
  if (!entry_)
    appLog(QStringLiteral("the %1 cannot be loaded: %2").arg(what_, library_.errorString()),
           LogLevel::warning);
  return entry_;
}
