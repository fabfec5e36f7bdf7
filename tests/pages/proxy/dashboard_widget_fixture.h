/*
 * Shows a dashboard page in a real window wired to the base fixture's container and controller, so
 * that a test can click controls and read the providers back. Providers may be set before or after
 * showPage(), but no page exists until that call.
 */
#pragma once

#include <QTest>
#include <QWidget>
#include <memory>

#include "app_controller_fixture.h"
#include "controls/app_routes.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "model/core_input_providers.h"
#include "model/layout_providers.h"
#include "pages/proxy/dashboard_page.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "proxy_pages_fixture.h"

// The dashboard page shown offscreen over the whole controller and the stand-in core; the
// core's parameters follow the patch as the app's root listeners make them.
class DashboardWidgetTest : public AppControllerTest {
 protected:
  DashboardWidgetTest()
      : route(new QWidget(&window)),
        overlays(new OverlayHost(&window, container)),
        navigator(new Navigator(*overlays)),
        panel(PanelClientOptions{}),
        session(panel, secrets, preferences, container),
        signIn(session),
        account(session, signIn),
        context{container, controller, *client, *navigator, *overlays, routes, shell,  panel,
                session,   signIn,     account, runtime,    routes,    routes, routes, routes} {
    window.resize(1000, 760);
    route->setGeometry(window.rect());
    // Passes parameter changes on to the debounced update, so a click that changes the mode ends
    // in an updateConfig call that tests can count.
    pushParameters = container.listen(updateParamsProvider, [this](const auto&, const auto&) {
      lifecycle.updateConfigDebounced();
    });
  }

  DashboardPage& showPage() {
    page = std::make_unique<DashboardPage>(context, QStringLiteral("1.2.3"), route);
    // The page takes its size from the route's rectangle at this moment, so a test that wants
    // another size must resize the route first.
    page->setGeometry(route->rect());
    window.show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    return *page;
  }

  QWidget window;
  QWidget* route;
  OverlayHost* overlays;
  Navigator* navigator;
  RecordingRoutes routes;
  PanelApiClient panel;
  SessionStore session;
  SignIn signIn;
  AccountData account;
  PageContext context;
  Subscription pushParameters;
  // Declared last and so destroyed first, while the window, the route and the context it was built
  // from still exist.
  std::unique_ptr<DashboardPage> page;
};
