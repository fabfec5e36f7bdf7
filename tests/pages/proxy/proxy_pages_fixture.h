#pragma once

#include <QLabel>
#include <QSet>
#include <QWidget>
#include <memory>

#include "app_controller_fixture.h"
#include "controls/app_pages.h"
#include "controls/app_routes.h"
#include "controls/list_item.h"
#include "controls/maintenance_actions.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/update_checker.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"

// Routes, update checks, settings pages, maintenance and pages of other areas that only count;
// the pages named as provided build a plain label.
class RecordingRoutes : public AppRoutes,
                        public UpdateChecker,
                        public SettingsPages,
                        public MaintenanceActions,
                        public AppPages {
 public:
  void replaceRoute(const QString& name) override { routes.append(name); }
  void pushRoute(const QString& name) override { routes.append(name); }
  void popRoute() override {}
  void checkForUpdates() override { ++updateChecks; }
  QString installedVersion() const override { return QStringLiteral("1.2.3"); }
  SheetBuilder settingsPage(SettingsPage page) override {
    if (!providedSettings.contains(page)) return {};
    return [](SheetType) -> QWidget* { return new QLabel(QStringLiteral("settings page")); };
  }
  // A row standing for the settings area's language row.
  QWidget* makeLanguageRow(QWidget* parent) override {
    ListItem::Settings settings;
    settings.title = "Language";
    return new ListItem(settings, nullptr, parent);
  }
  QCoro::Task<> pruneCache() override { co_return; }
  QCoro::Task<> resetAppData() override { co_return; }
  SheetBuilder appPage(AppPage page, const QString& argument) override {
    openedPages.append({page, argument});
    if (!provided.contains(page)) return {};
    return [](SheetType) -> QWidget* { return new QLabel(QStringLiteral("page")); };
  }

  QStringList routes;
  int updateChecks = 0;
  QList<std::pair<AppPage, QString>> openedPages;
  // The pages that have a builder; the others are empty.
  QSet<AppPage> provided;
  QSet<SettingsPage> providedSettings;
};

// A shown window with its overlays and navigator, and the page context over the whole
// controller and the stand-in core.
class ProxyPagesTest : public AppControllerTest {
 protected:
  ProxyPagesTest();
  ~ProxyPagesTest() override;

  // Shows the page in the window's area.
  void show(QWidget* page);
  // Groups as the core would report them, with the current profile's current group.
  void setGroups(const QList<Group>& groups);

  PanelApiClient panel{PanelClientOptions{}};
  SessionStore session{panel, secrets, preferences, container};
  SignIn signIn{session};
  AccountData accountData{session, signIn};
  RecordingRoutes routes;
  QWidget window;
  QWidget* area;
  std::unique_ptr<OverlayHost> overlay;
  std::unique_ptr<Navigator> navigator;
  PageContext context;
};

Group group(const QString& name, GroupType type, const QStringList& members);
