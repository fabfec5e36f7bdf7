// Renders the login screen in its wide and narrow layouts, with no API host reachable:
// login_screens <wide.png> <narrow.png>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/app_routes.h"
#include "controls/overlay_host.h"
#include "controls/theme.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/color_scheme_generator.h"
#include "pages/account/login_page.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "state/provider_container.h"

namespace {

// Drops each navigation request, so a route change asked for by the page can't replace it while
// its picture is being taken.
class NoRoutes : public AppRoutes {
 public:
  void replaceRoute(const QString&) override {}
  void pushRoute(const QString&) override {}
  void popRoute() override {}
};

// Runs a nested event loop for the given time, so layout, painting and timers are handled before
// the caller goes on.
void settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Builds the whole set of services anew for each picture, so the second starts with no state from
// the first. The window is declared after the session, client and routes, and so is destroyed,
// with the page inside it, before them.
void render(QSize size, const QString& path) {
  QTemporaryDir directory;
  MemorySecretStore secrets;
  PreferencesStore preferences(directory.filePath(QStringLiteral("preferences.json")));
  PanelClientOptions options = PanelClientOptions::builtIn();
  // Leaves the client with an empty source list, whatever the built-in options hold.
  options.configSources = {};
  PanelApiClient client(options);
  ProviderContainer container;
  SessionStore session(client, secrets, preferences, container);
  SignIn signIn(session);
  NoRoutes routes;
  QWidget window;
  window.resize(size);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  OverlayHost overlay(&window, container);
  AccountServices services{container, overlay, routes, client, session, signIn, {}};
  layout->addWidget(new LoginPage(services));
  window.show();
  settle(600);
  window.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  // Messages and theme are set before render builds a page.
  loadMessages(*parseLocale(QStringLiteral("en")));
  applyApplicationTheme(generateColorScheme(0xFF1976D2, Brightness::light, SchemeVariant::content));
  render({1000, 640}, QString::fromLocal8Bit(argv[1]));
  render({400, 760}, QString::fromLocal8Bit(argv[2]));
  return 0;
}
