/*
 * Turns labels, route names and page kinds into newly made widgets, handing each the parts of the
 * shared page context it needs. Nothing is cached here, so a second request makes a second widget,
 * and keeping one is up to the caller. The has functions answer without building anything and must
 * agree with the switches of their make counterparts. The tools page is given functions that call
 * back into this registry, so the registry and its context have to outlive that page.
 */
#include "shell/page_registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <QWidget>
#include <chrono>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/page_context.h"
#include "controls/plan_renewal_opener.h"
#include "controls/refresh_action.h"
#include "core/core_config_paths.h"
#include "pages/account/account_page.h"
#include "pages/account/change_password_page.h"
#include "pages/account/knowledge_center_page.h"
#include "pages/account/login_page.h"
#include "pages/account/notice_center_page.h"
#include "pages/account/register_page.h"
#include "pages/account/reset_password_page.h"
#include "pages/profiles/landing_proxy_page.h"
#include "pages/profiles/rules_page.h"
#include "pages/profiles/scripts_page.h"
#include "pages/proxy/about_page.h"
#include "pages/proxy/dashboard_page.h"
#include "pages/proxy/logs_page.h"
#include "pages/proxy/proxies_page.h"
#include "pages/proxy/resources_page.h"
#include "pages/proxy/tools_page.h"
#include "pages/store/commerce_records.h"
#include "pages/store/gift_card_tile.h"
#include "pages/store/orders_page.h"
#include "pages/store/plan_detail_page.h"
#include "pages/store/plans_page.h"
#include "pages/support/customer_service_page.h"
#include "pages/support/invite_page.h"
#include "pages/support/more_page.h"
#include "pages/support/tickets_page.h"
#include "pages/support/traffic_log_page.h"
#include "panel/account_badges.h"
#include "panel/account_providers.h"
#include "panel/session_store.h"
#include "platform/app_directories.h"
#include "profiles/app_database.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;
#include "pages/settings/settings_page_factory.h"

// A label added here must be added to hasPage too, because the home shell offers only the items
// that hasPage accepts.
QWidget* PageRegistry::makePage(PageLabel label, QWidget* parent) const {
  switch (label) {
    case PageLabel::proxies:
      return new ProxiesPage(context_, parent);
    case PageLabel::resources:
      return new ResourcesPage(context_, appHomePath(), parent);
    case PageLabel::logs:
      // False because this page sits in the navigation itself; makeSettingsPage passes true for
      // the logs page that is pushed over another.
      return new LogsPage(context_, false, parent);
    case PageLabel::plans:
      return new PlansPage(context_, parent);
    case PageLabel::profile:
      return new AccountPage(context_, AccountBadges::instance(), parent);
    case PageLabel::dashboard:
      return new DashboardPage(context_, QCoreApplication::applicationVersion(), parent);
    case PageLabel::more:
      return new MorePage(supportServicesOf(context_), &QDesktopServices::openUrl, {}, parent);
  }
  return nullptr;
}

// True for a label that makePage cannot build would give the home shell a button without a page
// behind it.
bool PageRegistry::hasPage(PageLabel label) const {
  switch (label) {
    case PageLabel::proxies:
    case PageLabel::resources:
    case PageLabel::logs:
    case PageLabel::plans:
    case PageLabel::profile:
    case PageLabel::dashboard:
    case PageLabel::more:
      return true;
  }
  return false;
}

// Names are compared whole and with case, so "/login/" or "/Login" gives null, as "/" and "/home"
// do.
QWidget* PageRegistry::makeRoute(const QString& name, QWidget* parent) const {
  if (name == QLatin1String("/login"))
    return new LoginPage(accountServicesOf(context_), 1s, parent);
  if (name == QLatin1String("/register"))
    return new RegisterPage(accountServicesOf(context_), {}, parent);
  if (name == QLatin1String("/reset_password"))
    return new ResetPasswordPage(accountServicesOf(context_), 1s, parent);
  if (name == QLatin1String("/change_password"))
    return new ChangePasswordPage(accountServicesOf(context_), parent);
  return nullptr;
}

// The tools page receives functions rather than finished pages, so each subpage is built only when
// its function is called. They pass no parent, which leaves the new widget to whoever calls them.
QWidget* PageRegistry::makeSettingsPage(SheetType type, QWidget* parent) const {
  ToolsPage::Pages pages;
  // Pages of the More section are pushed over the tools page: they get their way back.
  pages.navigationPage = [this](PageLabel label) -> QWidget* {
    if (label == PageLabel::logs) return new LogsPage(context_, true);
    return makePage(label, nullptr);
  };
  // The sheet type is ignored here. The clock is passed as a function giving milliseconds since
  // the epoch, so the page can read the current time whenever it calls it.
  pages.about = [this](SheetType) {
    return new AboutPage(context_, [] { return QDateTime::currentMSecsSinceEpoch(); });
  };
  // Works in two steps: section(SettingsPage::theme) returns a function that, given a sheet type,
  // calls makeSettingsSection for the theme page. The page is captured by value because that
  // function is used after the outer call has returned.
  const auto section = [this](SettingsPage page) {
    return [this, page](SheetType type) { return makeSettingsSection(page, type, nullptr); };
  };
  pages.theme = section(SettingsPage::theme);
  pages.basicConfig = section(SettingsPage::basicConfig);
  pages.advancedConfig = section(SettingsPage::advancedConfig);
  pages.application = section(SettingsPage::application);
  pages.developer = section(SettingsPage::developerOptions);
  return new ToolsPage(context_, pages, type, parent);
}

// Makes the home shell show the settings button in its side column.
bool PageRegistry::hasSettingsPage() const { return true; }

QWidget* PageRegistry::makeSettingsSection(SettingsPage page, SheetType type,
                                           QWidget* parent) const {
  // The leading :: selects the free function of the settings factory; the member of the same name
  // would hide it.
  QWidget* made = ::makeSettingsPage(page, type, context_);
  // The factory takes no parent, so it is set afterwards. Qt hides a widget when its parent
  // changes, so under a parent already on screen the page needs a show() or a layout that does it.
  // The null check covers a settings page the factory does not provide.
  if (made && parent) made->setParent(parent);
  return made;
}

// Asks the settings factory directly, so support for a new settings page is declared there and not
// here.
bool PageRegistry::hasSettingsSection(SettingsPage page) const {
  return providesSettingsPage(page);
}

QWidget* PageRegistry::makeLanguageRow(QWidget* parent) const {
  // As in makeSettingsSection, the :: is needed to reach the free function past the member of the
  // same name.
  return ::makeLanguageRow(context_, parent);
}

// The result has no parent, so the caller takes it over. The argument matters only for planRenewal
// and customerService. A page that takes the sheet type handles its form itself, while orders and
// the gift card are wrapped in an AdaptiveSheetScaffold here.
QWidget* PageRegistry::makeAppPage(AppPage page, [[maybe_unused]] const QString& argument,
                                   SheetType type) const {
  switch (page) {
    case AppPage::tickets:
      return new TicketsPage(supportServicesOf(context_), type);
    case AppPage::trafficDetail:
      return new TrafficLogPage(supportServicesOf(context_), type);
    case AppPage::invites:
      return new InvitePage(supportServicesOf(context_), type);
    case AppPage::morePage:
      return new MorePage(supportServicesOf(context_), &QDesktopServices::openUrl);
    case AppPage::noticeCentre:
      return new NoticeCenterPage(context_.panel, context_.overlay, type);
    case AppPage::knowledgeCentre:
      return makeKnowledgeCentre({context_.panel, context_.container, context_.navigator}, type);
    // The braces are required: without them the later case labels would jump past the
    // initialisation of a local variable. The page is made first because the scaffold's refresh
    // action comes from it.
    case AppPage::orders: {
      auto* orders = new OrdersPage(context_);
      return new AdaptiveSheetScaffold(type, orders, &AppMessages::orders,
                                       QList<QWidget*>{orders->makeRefreshAction()});
    }
    case AppPage::planRenewal: {
      // An argument that yields no renewal gives null although hasAppPage says true for this kind,
      // so callers have to check the result as well.
      const std::optional<PlanRenewalArgument> renewal = PlanRenewalArgument::of(argument);
      return renewal ? new PlanDetailPage(context_, planDetailFromJson(renewal->plan),
                                          renewal->preferReset)
                     : nullptr;
    }
    case AppPage::giftCard: {
      ProviderContainer& container = context_.container;
      // Runs after this function has returned. The capture refers to the container itself, not to
      // the local name, so it holds for as long as the container lives.
      const auto refreshAccount = [&container] {
        // The flag's value has no meaning, only its change does: the first call turns false into
        // true, the next true into false. Writing a fixed true would change nothing the second
        // time.
        container.notifier(accountRefreshSignalProvider)
            .setState(!container.read(accountRefreshSignalProvider));
      };
      return new AdaptiveSheetScaffold(type, new GiftCardTile(context_, refreshAccount),
                                       &AppMessages::redeemGiftCard);
    }
    case AppPage::customerService:
      // The login screen asks with the argument "login": the chat is anonymous then.
      return makeCustomerServicePage(context_, argument == QLatin1String("login"), type);
    case AppPage::rules:
      return new RulesPage(context_, AppDatabase::instance());
    case AppPage::scripts:
      // The page gets functions for the script's path, for fetching text from an address and for
      // picking a file. The dialog opens in the app's home directory and returns an empty string
      // when the user cancels.
      return new ScriptsPage(
          context_, {scriptPathForId, fetchUrlText_,
                     [] { return QFileDialog::getOpenFileName(nullptr, {}, appHomePath()); }});
    case AppPage::tools:
      // The member function, so this kind opens the same tools page as the settings entry of the
      // side column, here without a parent.
      return makeSettingsPage(type, nullptr);
    case AppPage::chainProxy:
      return new LandingProxyPage(context_, LandingProxyStorage(context_.session.preferences(),
                                                                context_.session.secrets()));
  }
  return nullptr;
}

// Answers for the kind alone, without looking at an argument. A case added to or removed from
// makeAppPage needs the same change here.
bool PageRegistry::hasAppPage(AppPage page) const {
  switch (page) {
    case AppPage::tickets:
    case AppPage::trafficDetail:
    case AppPage::invites:
    case AppPage::morePage:
    case AppPage::noticeCentre:
    case AppPage::knowledgeCentre:
    case AppPage::rules:
    case AppPage::scripts:
    case AppPage::chainProxy:
    case AppPage::customerService:
    case AppPage::tools:
    case AppPage::orders:
    case AppPage::planRenewal:
    case AppPage::giftCard:
      return true;
  }
  return false;
}
