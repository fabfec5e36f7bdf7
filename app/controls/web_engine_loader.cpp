#include "controls/web_engine_loader.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <memory>

#include "base/app_logger.h"
#include "l10n/message_catalogue.h"
#include "platform/web_engine_sandbox.h"

// Qt's hook for the context that windows and the web engine share, the one
// Qt::AA_ShareOpenGLContexts makes when it is set before the application exists. The engine looks
// only for the context; the attribute itself can no longer be set once the application runs.
void qt_gl_set_global_share_context(QOpenGLContext* context);

WebEngineLoader& WebEngineLoader::instance() {
  static WebEngineLoader loader;
  return loader;
}

WebEngineLoader::WebEngineLoader()
    : module_(QStringLiteral(QUORVANE_WEB_ENGINE_MODULE), QStringLiteral("web engine")) {}

void WebEngineLoader::declareUrlScheme(const QString& scheme) {
  if (!urlSchemes_.contains(scheme)) urlSchemes_.append(scheme);
}

bool WebEngineLoader::shareOpenGlContext() {
  if (QOpenGLContext* shared = QOpenGLContext::globalShareContext()) return shared->isValid();
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(QSurfaceFormat::defaultFormat());
  const bool made = context->create();
  // The engine reads the shared context's format even when it could not be made, as Qt leaves it
  // when it makes one at start; the application owns it, as it owns that one.
  context->setParent(QCoreApplication::instance());
  QObject::connect(context.get(), &QObject::destroyed,
                   [] { qt_gl_set_global_share_context(nullptr); });
  qt_gl_set_global_share_context(context.release());
  return made;
}

QString WebEngineLoader::failure() {
  return webPagesRefusedToRoot() ? appMessages().webPagesNotShownToRoot()
                                 : appMessages().webEngineUnavailable();
}

bool WebEngineLoader::showsWebPages() {
  if (!webPagesRefusedToRoot()) return true;
  if (!refusalLogged_)
    appLog(QStringLiteral("run as root: web pages are not shown, since the web engine's sandbox "
                          "cannot run for root (QTWEBENGINE_DISABLE_SANDBOX shows them without "
                          "it)"),
           LogLevel::warning);
  refusalLogged_ = true;
  return false;
}

WebEngine* WebEngineLoader::engine() {
  if (!showsWebPages()) return nullptr;
  if (tried_) return engine_;
  tried_ = true;
  if (::geteuid() == 0)
    appLog(QStringLiteral("run as root: web pages run without the web engine's sandbox, as "
                          "QTWEBENGINE_DISABLE_SANDBOX asks"),
           LogLevel::warning);
  const bool openGl = shareOpenGlContext();
  if (!openGl) appLog(QStringLiteral("no OpenGL context: web pages draw in software"));
  const auto entry = module_.entry<WebEngineEntry>(kWebEngineEntryName);
  if (!entry) return nullptr;
  engine_ = entry(WebEngineStart{!openGl, urlSchemes_});
  return engine_;
}
