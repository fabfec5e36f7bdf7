/*
 * Makes the process-wide Qt settings in the constructor, then creates views on demand; the
 * exported function is the way in.
 */
#include "web/module_web_engine.h"

#include <QQuickWindow>
#include <QWebEngineUrlScheme>

#include "web/engine_web_view.h"

ModuleWebEngine::ModuleWebEngine(const WebEngineStart& start) {
  if (start.softwareRendering) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  for (const QString& name : start.urlSchemes)
    QWebEngineUrlScheme::registerScheme(QWebEngineUrlScheme(name.toUtf8()));
}

WebView* ModuleWebEngine::createView(WebViewOptions options, QWidget* parent) {
  return new EngineWebView(std::move(options), parent);
}

// The argument counts on the first call; later calls get the same engine and theirs is ignored.
extern "C" Q_DECL_EXPORT WebEngine* quorvaneWebEngine(const WebEngineStart& start) {
  // Made once, on the first call, and kept while the process lives.
  static ModuleWebEngine engine(start);
  return &engine;
}
