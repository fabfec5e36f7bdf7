#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app_controller_fixture.h"
#include "counting_maintenance.h"
#include "fake_panel.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "shell/update_check.h"

class AppRoot;
class HomePage;
class OverlayRoute;
class ShellFeedback;

// The assembled app in a real window (the suite's own X server): the app root with its real
// pages, over the whole controller and the stand-in core, and the stand-in panel with its demo
// account. openHome signs in and waits for the home route with its subscription loaded; the
// helpers click, hit-test and grab the window as a person would see it.
class AppWindowTest : public AppControllerTest {
 public:
  explicit AppWindowTest(CoreTiming timing = {}, std::chrono::milliseconds transferTimeout = 2s);
  ~AppWindowTest() override;

  // Shows the window at the size with a stored sign-in, and waits until the home route shows
  // the subscription's groups (the dashboard first). The dashboard's notice popup and check-in
  // come only when asked for; otherwise they count as shown in this run.
  void openHome(QSize size = QSize(1280, 800), bool withPrompts = false);
  // Shows the window at the size without a sign-in: the login route.
  void openLogin(QSize size = QSize(1280, 800));
  void resizeWindow(QSize size);
  // The stand-in's remote configuration document as it serves it now (scripted rules included),
  // for a test to serve a changed copy.
  Json remoteConfig();
  // The remote configuration names a Salesmartly chat at a page the stand-in panel serves.
  void serveDemoChatPage();

  AppRoot& root() const { return *root_; }
  HomePage& home() const;
  QWidget& window() { return window_; }

  // The top route of the window, or of the shown page's area; null when none is open.
  OverlayRoute* topRoute() const;
  // Waits for a top route other than `previous` whose content is or holds a T; null after 5 s.
  template <typename T>
  T* waitForRoute(OverlayRoute* previous, OverlayRoute** opened = nullptr) {
    T* found = nullptr;
    waitUntil([&] {
      OverlayRoute* top = topRoute();
      if (!top || top == previous) return false;
      found = contentAs<T>(top);
      if (found && opened) *opened = top;
      return found != nullptr && found->isVisible();
    });
    return found;
  }

  // The shown widget of the name (object name, or the text of a label, button or row) inside
  // the scope; null when there is none.
  QWidget* shown(const QString& name, QWidget* scope = nullptr) const;
  // Presses and releases the mouse at the widget's centre (or the point inside it), as a
  // person would; waits until the widget is shown first. False when it never showed.
  bool click(QWidget* widget, std::optional<QPoint> at = std::nullopt);
  bool click(const QString& name, QWidget* scope = nullptr);

  // The widget under a point of the window, as the X server and Qt see it.
  QWidget* widgetAt(QPoint windowPoint) const;
  // What the window shows now, in window pixels.
  QImage grab();
  // The point of the widget in window coordinates.
  QPoint inWindow(const QWidget& widget, QPoint point) const;
  QRect inWindow(const QWidget& widget) const;

  FakePanel panel;
  std::unique_ptr<PanelApiClient> panelClient;
  std::unique_ptr<SessionStore> session;
  std::unique_ptr<SignIn> signIn;
  std::unique_ptr<AccountData> accountData;
  std::unique_ptr<UpdateCheck> updateCheck;
  CountingMaintenance maintenance;
  // The stand-in core's scenario (see testing/fake-core/scenario.h).
  Json coreScenario = Json::object();
  // The window-close handling asked for by a back on the home route.
  int closeRequests = 0;

 private:
  template <typename T>
  static T* contentAs(OverlayRoute* route);
  static QWidget* contentOf(OverlayRoute* route);
  void build(QSize size);

  QWidget window_;
  std::unique_ptr<ShellFeedback> feedback_;
  QPointer<AppRoot> root_;
  Subscription keepProfile_;
};

template <typename T>
T* AppWindowTest::contentAs(OverlayRoute* route) {
  QWidget* content = contentOf(route);
  if (!content) return nullptr;
  if (auto* typed = qobject_cast<T*>(content)) return typed;
  return content->findChild<T*>();
}
