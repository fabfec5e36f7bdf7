/*
 * Runs the whole app in a real window against the test's own panel, and finds, clicks and captures
 * its widgets. The constructor makes the services, build() puts an AppRoot over them into the
 * window, and openHome() or openLogin() calls build() and waits for the route; one of these must
 * come before home(), topRoute() or a click. Widgets are found by object name or displayed text,
 * and clicks go through the native window, so whatever covers a widget counts. The waits run the
 * event loop, during which pages may replace their widgets.
 */
#include "app_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "controls/draggable_sheet.h"
#include "controls/list_item.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "panel/remote_config_state.h"
#include "shell/app_root.h"
#include "shell/home_page.h"
#include "shell/shell_feedback.h"

namespace {

QString textOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const OverflowTooltipText*>(&widget))
    return label->fullText();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* row = qobject_cast<const ListItem*>(&widget)) return row->title();
  return {};
}

}  // namespace

AppWindowTest::AppWindowTest(CoreTiming timing, std::chrono::milliseconds transferTimeout)
    : AppControllerTest(timing, transferTimeout) {
  PanelClientOptions options = PanelClientOptions::builtIn();
  // The configuration and both DNS lookups are pointed at the test's panel.
  options.configSources = {panel.url(QStringLiteral("/config/remote.json"))};
  options.aliDnsUrl = panel.url(QStringLiteral("/resolve"));
  options.cloudflareUrl = panel.url(QStringLiteral("/dns-query"));
  options.retryStep = 10ms;
  panelClient = std::make_unique<PanelApiClient>(options);
  // As the app does: the navigation offers the More page once the remote configuration names links.
  followRemoteConfigInState(panelClient->resolver(), container);
  session = std::make_unique<SessionStore>(*panelClient, secrets, preferences, container);
  signIn = std::make_unique<SignIn>(*session);
  accountData = std::make_unique<AccountData>(*session, *signIn);
  updateCheck = std::make_unique<UpdateCheck>(*panelClient, QStringLiteral("1.2.3"), QString());
  feedback_ = std::make_unique<ShellFeedback>(window_);
  // The callback does nothing; what counts is the subscription, held as long as the fixture.
  keepProfile_ = container.listen(currentProfileIdProvider, [](const auto&, const auto&) {});
  window_.setWindowTitle(QStringLiteral("Quorvane"));
}

AppWindowTest::~AppWindowTest() {
  window_.hide();
  // The root works on the session, sign-in and other services made above, so it goes before those
  // members do. If build() never ran, the pointer is null and the delete does nothing.
  delete root_.data();
}

void AppWindowTest::build(QSize size) {
  connect(coreScenario);
  window_.resize(size);
  root_ = new AppRoot(
      AppRoot::Services{
          container, controller, *client, *feedback_, *panelClient, *session, *signIn, *accountData,
          *updateCheck, runtime,
          HomeSync::Services{
              container, *session, *panelClient,
              [this](Profile profile) { return downloader.downloadProfile(std::move(profile)); },
              controller.profileActions(), [] {}},
          maintenance, [](QString) -> QCoro::Task<QByteArray> { co_return QByteArray(); },
          [this] { ++closeRequests; }},
      &window_);
  auto* layout = new QVBoxLayout(&window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(root_);
  // Possible only now, since the overlay belongs to the root.
  feedback_->attach(root_->overlay());
  window_.show();
  window_.activateWindow();
  // A failed ASSERT leaves this function only; openHome() and openLogin() still go on to their own
  // waits.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
}

void AppWindowTest::openHome(QSize size, bool withPrompts) {
  // Without prompts, both are marked as already done for this session, so neither opens over the
  // page under test.
  session->noticePopupShown = !withPrompts;
  session->checkInReminderDone = !withPrompts;
  // A returning user: the token and the panel's address of the last run are stored.
  await(session->storeAuthToken(QStringLiteral("demo-token")));
  // Both values are stored before build(), so the app finds them when it starts.
  await(preferences.setPreferenceString(QString::fromLatin1(SessionStore::kApiBaseUrl),
                                        panel.apiBase()));
  build(size);
  ASSERT_TRUE(waitUntil([&] { return root_->routeName() == QLatin1String("/home"); }, 10s));
  // The subscription of the demo account reaches the core: the dashboard shows its groups.
  ASSERT_TRUE(waitUntil([&] { return !container.read(groupsProvider).isEmpty(); }, 20s));
  // Clicks go through the window, so a sync overlay still on show could take them. No overlay at
  // all counts as finished.
  ASSERT_TRUE(waitUntil(
      [&] {
        QWidget* overlay = home().homeSync().overlay();
        return !overlay || !overlay->isVisible();
      },
      20s));
}

void AppWindowTest::openLogin(QSize size) {
  build(size);
  ASSERT_TRUE(waitUntil([&] { return root_->routeName() == QLatin1String("/login"); }, 10s));
}

void AppWindowTest::resizeWindow(QSize size) {
  window_.resize(size);
  // The result is dropped: if the root never takes this size, the call simply goes on after the
  // default 5 s.
  waitUntil([&] { return root_->size() == size; });
  QCoreApplication::processEvents();
}

Json AppWindowTest::remoteConfig() {
  QNetworkAccessManager network;
  QNetworkReply* reply =
      network.get(QNetworkRequest(QUrl(panel.url(QStringLiteral("/config/remote.json")))));
  EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
  const std::optional<Json> config = parseJson(reply->readAll().toStdString());
  reply->deleteLater();
  EXPECT_TRUE(config && config->is_object());
  // A failed fetch or parse is reported by the EXPECT and gives an empty object, so the caller can
  // carry on.
  return config.value_or(Json::object());
}

void AppWindowTest::serveDemoChatPage() {
  // Starts from the configuration now served and changes one entry, so the others stay as they
  // were.
  Json config = remoteConfig();
  const QString page = QStringLiteral("/chat/demo");
  config["crisp"] = (QStringLiteral("salesmartly://") + panel.url(page)).toStdString();
  panel.script(
      Json::array({{{"path", "/config/remote.json"}, {"json", config}},
                   {{"path", page.toStdString()},
                    {"headers", {{"Content-Type", "text/html; charset=utf-8"}}},
                    {"body", "<!doctype html><html><body><p>Stand-in chat</p></body></html>"}}}));
}

// Valid only while the home page is the current route; on another route the cast gives null, which
// is dereferenced here.
HomePage& AppWindowTest::home() const { return *qobject_cast<HomePage*>(root_->route()); }

OverlayRoute* AppWindowTest::topRoute() const { return root_->overlay().topRoute(); }

QWidget* AppWindowTest::contentOf(OverlayRoute* route) {
  if (!route) return nullptr;
  QWidget* content = route->content();
  // A draggable sheet is only the frame; the content a test looks for is its body.
  if (auto* draggable = qobject_cast<DraggableSheet*>(content)) return draggable->body();
  return content;
}

QWidget* AppWindowTest::shown(const QString& name, QWidget* scope) const {
  QWidget* root = scope ? scope : root_.data();
  if (!root) return nullptr;
  // The topmost first: children made later lie above.
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  std::reverse(widgets.begin(), widgets.end());
  for (QWidget* widget : widgets) {
    if (!widget->isVisible()) continue;
    // The whole string has to match: "Save" does not find "Save as".
    if (widget->objectName() == name || textOf(*widget) == name) return widget;
  }
  return nullptr;
}

bool AppWindowTest::click(QWidget* widget, std::optional<QPoint> at) {
  // The waits below run the event loop, which may delete the widget; the QPointer then turns null
  // instead of dangling.
  const QPointer<QWidget> target(widget);
  if (!target || !waitUntil([&] { return target && target->isVisible(); })) return false;
  // Scrolled into view first, as a person would.
  for (QWidget* around = target->parentWidget(); around; around = around->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(around)) scroll->ensureWidgetVisible(target);
  QCoreApplication::processEvents();
  // Through the window, so whatever lies on top of the point takes the click.
  const QPoint point = inWindow(*target, at.value_or(target->rect().center()));
  QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, point);
  QCoreApplication::processEvents();
  return true;
}

bool AppWindowTest::click(const QString& name, QWidget* scope) {
  // A page that is still filling in may replace the widget: tap it once it stays put.
  QPointer<QWidget> target;
  QRect seenAt;
  int steady = 0;
  waitUntil(
      [&] {
        QWidget* found = shown(name, scope);
        const QRect at = found ? inWindow(*found) : QRect();
        // The first sighting counts 0, and each later pass with the same widget in the same place
        // adds one. The passes are at least 50 ms apart, so reaching 3 takes about 150 ms of rest;
        // a move, a replacement or a disappearance starts again from 0.
        steady = found && found == target && at == seenAt ? steady + 1 : 0;
        target = found;
        seenAt = at;
        if (steady < 3) spinFor(50ms);
        return steady >= 3;
      },
      15s);
  // After a timeout the last widget found is still tried; if there was none, the null target makes
  // this return false.
  return click(target);
}

QWidget* AppWindowTest::widgetAt(QPoint windowPoint) const {
  return QApplication::widgetAt(window_.mapToGlobal(windowPoint));
}

QImage AppWindowTest::grab() {
  // Lets pending repaints run first, so the picture shows the current state.
  QCoreApplication::processEvents();
  // What the X server holds for the window, not a fresh rendering of the widgets.
  QScreen* screen = window_.screen();
  const QImage shot = screen ? screen->grabWindow(window_.winId()).toImage() : QImage();
  // Falls back to rendering the widgets when there is no screen or it yields no picture.
  return shot.isNull() ? window_.grab().toImage() : shot;
}

QPoint AppWindowTest::inWindow(const QWidget& widget, QPoint point) const {
  return widget.mapTo(&window_, point);
}

QRect AppWindowTest::inWindow(const QWidget& widget) const {
  return QRect(inWindow(widget, QPoint()), widget.size());
}
