#include "shell/page_registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QWidget>
#include <chrono>

#include "controls/page_context.h"
#include "pages/account/account_page.h"
#include "pages/account/change_password_page.h"
#include "pages/account/login_page.h"
#include "pages/account/register_page.h"
#include "pages/account/reset_password_page.h"
#include "pages/proxy/about_page.h"
#include "pages/proxy/dashboard_page.h"
#include "pages/proxy/logs_page.h"
#include "pages/proxy/proxies_page.h"
#include "pages/proxy/resources_page.h"
#include "pages/proxy/tools_page.h"
#include "pages/store/orders_page.h"
#include "pages/store/plans_page.h"
#include "panel/account_badges.h"
#include "platform/app_directories.h"

using namespace std::chrono_literals;
#include "pages/settings/settings_page_factory.h"

QWidget* PageRegistry::makePage(PageLabel label, QWidget* parent) const {
  switch (label) {
    case PageLabel::proxies:
      return new ProxiesPage(context_, parent);
    case PageLabel::resources:
      return new ResourcesPage(context_, appHomePath(), parent);
    case PageLabel::logs:
      return new LogsPage(context_, parent);
    case PageLabel::plans:
      return new PlansPage(context_, parent);
    case PageLabel::profile:
      return new AccountPage(context_, AccountBadges::instance(), parent);
    case PageLabel::dashboard:
      return new DashboardPage(context_, QCoreApplication::applicationVersion(), parent);
    case PageLabel::more:
      return nullptr;
  }
  return nullptr;
}

bool PageRegistry::hasPage(PageLabel label) const {
  switch (label) {
    case PageLabel::proxies:
    case PageLabel::resources:
    case PageLabel::logs:
    case PageLabel::plans:
    case PageLabel::profile:
    case PageLabel::dashboard:
      return true;
    case PageLabel::more:
      return false;
  }
  return false;
}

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

QWidget* PageRegistry::makeSettingsPage(QWidget* parent) const {
  ToolsPage::Pages pages;
  pages.navigationPage = [this](PageLabel label) { return makePage(label, nullptr); };
  pages.about = [this](SheetType) {
    return new AboutPage(context_, [] { return QDateTime::currentMSecsSinceEpoch(); });
  };
  const auto section = [this](SettingsPage page) {
    return [this, page](SheetType type) { return makeSettingsSection(page, type, nullptr); };
  };
  pages.theme = section(SettingsPage::theme);
  pages.basicConfig = section(SettingsPage::basicConfig);
  pages.advancedConfig = section(SettingsPage::advancedConfig);
  pages.application = section(SettingsPage::application);
  pages.developer = section(SettingsPage::developerOptions);
  return new ToolsPage(context_, pages, parent);
}

bool PageRegistry::hasSettingsPage() const { return true; }

QWidget* PageRegistry::makeSettingsSection(SettingsPage page, SheetType type,
                                           QWidget* parent) const {
  QWidget* made = ::makeSettingsPage(page, type, context_);
  if (made && parent) made->setParent(parent);
  return made;
}

bool PageRegistry::hasSettingsSection(SettingsPage page) const {
  return providesSettingsPage(page);
}

QWidget* PageRegistry::makeLanguageRow(QWidget* parent) const {
  return ::makeLanguageRow(context_, parent);
}

QWidget* PageRegistry::makeAppPage(AppPage page, [[maybe_unused]] const QString& argument,
                                   [[maybe_unused]] SheetType type) const {
  switch (page) {
    case AppPage::orders:
      return new OrdersPage(context_);
    case AppPage::orderPayment:
    case AppPage::planRenewal:
    case AppPage::giftCard:
    case AppPage::noticeCentre:
    case AppPage::knowledgeCentre:
    case AppPage::tickets:
    case AppPage::trafficDetail:
    case AppPage::invites:
    case AppPage::customerService:
    case AppPage::morePage:
    case AppPage::rules:
    case AppPage::scripts:
    case AppPage::chainProxy:
      return nullptr;
  }
  return nullptr;
}

bool PageRegistry::hasAppPage(AppPage page) const {
  switch (page) {
    case AppPage::orders:
      return true;
    case AppPage::orderPayment:
    case AppPage::planRenewal:
    case AppPage::giftCard:
    case AppPage::noticeCentre:
    case AppPage::knowledgeCentre:
    case AppPage::tickets:
    case AppPage::trafficDetail:
    case AppPage::invites:
    case AppPage::customerService:
    case AppPage::morePage:
    case AppPage::rules:
    case AppPage::scripts:
    case AppPage::chainProxy:
      return false;
  }
  return false;
}
