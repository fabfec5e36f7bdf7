#include <gtest/gtest.h>
#include <unistd.h>

#include <QStringList>
#include <QWidget>
#include <memory>

#include "controls/web_engine.h"
#include "controls/web_engine_loader.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The framework's warnings while it lives.
class WarningLog {
 public:
  WarningLog() : previous_(qInstallMessageHandler(&WarningLog::take)) { warnings().clear(); }
  ~WarningLog() { qInstallMessageHandler(previous_); }

  static QStringList& warnings() {
    static QStringList taken;
    return taken;
  }

 private:
  static void take(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings().append(message);
  }

  QtMessageHandler previous_;
};

// The engine comes into a process whose application object was made long before, on the
// platform's OpenGL: the first page shows, and the framework says nothing about the context the
// engine shares having been set too late.
TEST(WebEngineStart, FirstPageLoadsWithoutLateContextWarnings) {
  // Root is shown web pages only without the sandbox, as the user asks with this.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  WarningLog log;
  auto window = std::make_unique<QWidget>();
  window->resize(400, 300);
  window->show();
  WebEngine* engine = WebEngineLoader::instance().engine();
  ASSERT_NE(engine, nullptr);

  bool loaded = false;
  WebViewOptions options;
  options.ownProfile = true;
  options.loadingChanged = [&](const WebLoading& loading) {
    if (loading.status == WebLoading::Status::succeeded) loaded = true;
  };
  WebView* view = engine->createView(std::move(options), window.get());
  view->widget()->resize(window->size());
  view->widget()->show();
  view->load(QUrl(QStringLiteral("data:text/html,<p>shown</p>")));
  ASSERT_TRUE(waitUntil([&] { return loaded; }, 30s));

  for (const QString& warning : WarningLog::warnings()) {
    EXPECT_FALSE(warning.contains(QLatin1String("AA_ShareOpenGLContexts")))
        << warning.toStdString();
    EXPECT_FALSE(warning.contains(QLatin1String("initialized from a plugin")))
        << warning.toStdString();
  }
  // The view's page and profile go on the event loop, before the application does.
  window.reset();
  spinFor(200ms);
}

}  // namespace
