#pragma once

#include <QString>
#include <QStringList>

#include "base/on_demand_module.h"
#include "controls/web_engine.h"

// Brings the web engine into the process when the first web page asks for it, and keeps it
// there (never for root, which is shown no web page): first the OpenGL context the engine shares
// its frames through (none to be had: the views draw in software), then the engine's module. A
// process that shows no web page holds neither.
class WebEngineLoader {
 public:
  static WebEngineLoader& instance();

  // A custom URL scheme the pages use; declared before the first page opens.
  void declareUrlScheme(const QString& scheme);
  // Whether this process shows web pages at all: not to root (see web_engine_sandbox.h), which
  // is logged the first time it is asked. Loads nothing.
  bool showsWebPages();
  // The engine, or nothing when it cannot be had or web pages are not shown; the first call
  // loads it.
  WebEngine* engine();
  // The ready-to-show text of why there is no engine.
  static QString failure();

 private:
  WebEngineLoader();
  // Puts the context the engine shares in place; whether it could be made.
  static bool shareOpenGlContext();

  QStringList urlSchemes_;
  OnDemandModule module_;
  bool tried_ = false;
  bool refusalLogged_ = false;
  WebEngine* engine_ = nullptr;
};
