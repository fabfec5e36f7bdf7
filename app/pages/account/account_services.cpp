/*
 * Gathers from the page context what the account pages need and carries out the move into the app
 * after a sign-in. The struct from accountServicesOf() holds references and its callbacks capture
 * the controller and navigator by reference, so all of these must outlive it.
 */
#include "pages/account/account_services.h"

#include "controls/app_pages.h"
#include "controls/navigator.h"

#include "controls/app_routes.h"
#include "controls/page_context.h"
#include "core/app_controller.h"
#include "model/navigation.h"
#include "model/runtime_providers.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "state/provider_container.h"

AccountServices accountServicesOf(PageContext& context) {
  AppController& controller = context.controller;
  std::function<void()> openCustomerService;
  // openCustomerService stays an empty function when no builder is found, so callers must test it
  // before calling. The builder is captured by copy because chat ends with this block.
  if (const SheetBuilder chat =
          context.appPages.appPage(AppPage::customerService, QStringLiteral("login")))
    openCustomerService = [&navigator = context.navigator, chat] {
      auto shown = navigator.showSidePage({450, true, false}, chat, &navigator);
    };
  return AccountServices{context.container,
                         context.overlay,
                         context.routes,
                         context.panel,
                         context.session,
                         context.signIn,
                         [&controller](qint64 id) { return controller.deleteProfile(id); },
                         std::move(openCustomerService)};
}

void enterApp(const AccountServices& services) {
  ProviderContainer& container = services.container;
  const QList<NavigationItem> items = buildNavigationItems();
  const bool hasDashboard = std::any_of(items.begin(), items.end(), [](const NavigationItem& item) {
    return item.label == PageLabel::dashboard;
  });
  // Without a dashboard among the navigation items the current page label is left alone.
  if (hasDashboard) container.notifier(currentPageLabelProvider).setState(PageLabel::dashboard);
  // Writing the opposite of the current value makes each call a change: false becomes true, and
  // the next call turns it back.
  container.notifier(loginSignalProvider).setState(!container.read(loginSignalProvider));
  services.routes.replaceRoute(QStringLiteral("/home"));
}

QString shownFailureText(std::exception_ptr failure) {
  return failureTextForm(failure).remove(QStringLiteral("Exception: "));
}
