#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "controls/app_pages.h"
#include "controls/app_routes.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/update_checker.h"
#include "shell/home_sync.h"
#include "state/subscription.h"

class AccountData;
class AppController;
class ControllerStartUp;
class CoreClient;
class CoreRuntime;
class HomePage;
class LocaleBinding;
class MaintenanceActions;
class Navigator;
class OverlayHost;
class PageRegistry;
class PanelApiClient;
class ProviderContainer;
class QStackedLayout;
class RenderPauseController;
class SessionStore;
class ShellFeedback;
class SignIn;
class ThemeBinding;
class UpdateCheck;
struct Release;

// The app's root view: the window's overlays and navigator, the theme, and one route at a time
// ("/" while the session is restored, then "/home" or "/login"). It also writes the view size
// the layout providers follow.
class AppRoot : public QWidget,
                public AppRoutes,
                public UpdateChecker,
                public SettingsPages,
                public AppPages {
  Q_OBJECT

 public:
  struct Services {
    ProviderContainer& container;
    AppController& controller;
    CoreClient& core;
    AppShell& shell;
    PanelApiClient& panel;
    SessionStore& session;
    SignIn& signIn;
    AccountData& accountData;
    UpdateCheck& updateCheck;
    CoreRuntime& runtime;
    // What the home page's subscription sync works with.
    HomeSync::Services homeSync;
    MaintenanceActions& maintenance;
    // Texts the pages import from an address.
    std::function<QCoro::Task<QByteArray>(QString url)> fetchUrlText;
    // The window-close handling, which a back on the home route runs.
    std::function<void()> closeWindow;
  };

  AppRoot(Services services, QWidget* parent = nullptr);
  ~AppRoot() override;

  OverlayHost& overlay() { return *overlay_; }
  Navigator& navigator() { return *navigator_; }
  const PageRegistry& pages() const { return *registry_; }
  // The name of the route shown ("/" until the session is restored).
  const QString& routeName() const { return routeName_; }
  QWidget* route() const { return route_; }

  void replaceRoute(const QString& name) override;
  void pushRoute(const QString& name) override;
  void popRoute() override;

  SheetBuilder settingsPage(SettingsPage page) override;
  QWidget* makeLanguageRow(QWidget* parent) override;
  SheetBuilder appPage(AppPage page, const QString& argument) override;

  // The update check; a manual one answers every outcome with a dialog.
  QCoro::Task<> checkForUpdates(bool manual);
  void checkForUpdates() override;
  QString installedVersion() const override;

 signals:
  // A route replaced the one shown ("/home", "/login").
  void routeReplaced(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCoro::Task<> restoreSession();
  QCoro::Task<> showUpdatePrompt(Release release, bool manual);
  QWidget* makeRoute(const QString& name);

  Services services_;
  QWidget* area_;
  QStackedLayout* stack_;
  std::unique_ptr<OverlayHost> overlay_;
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<ThemeBinding> theme_;
  std::unique_ptr<LocaleBinding> locale_;
  PageContext context_;
  std::unique_ptr<PageRegistry> registry_;
  QPointer<QWidget> route_;
  QString routeName_ = QStringLiteral("/");
};
