/*
 * Builds the dashboard from its header, banner and connection tile, laid out in a column over two
 * layers that the layout does not manage. Presses go to `controls_` or open a sheet or side page.
 * The first show starts `prompts_`, which calls back into showNotice() and showCheckIn() and waits
 * there until the dialog has closed, so the two dialogs come in turn. A resize places the layers
 * again, and a resize or a change of the dashboard state decides whether the tile is wide.
 */
#include "pages/proxy/dashboard_page.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "base/keyed_debouncer.h"
#include "controls/adaptive_sheet_scaffold.h"
#include "controls/app_pages.h"
#include "controls/look_bindings.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "model/runtime_providers.h"
#include "pages/proxy/bottom_fade.h"
#include "pages/proxy/check_in_action.h"
#include "pages/proxy/check_in_card.h"
#include "pages/proxy/connect_tile.h"
#include "pages/proxy/core_status_chip.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/dashboard_prompts.h"
#include "pages/proxy/dashboard_texts.h"
#include "pages/proxy/feature_panel.h"
#include "pages/proxy/node_map_card.h"
#include "pages/proxy/notice_banner.h"
#include "pages/proxy/notice_popup_dialog.h"
#include "pages/proxy/run_time_pill.h"
#include "panel/account_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "platform/preferences_store.h"

namespace {

QToolButton* headerButton(const QString& name, char32_t icon, UiText tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  bindToolTip(*button, tip);
  bindAccessibleName(*button, tip);
  bindIcon(*button, icon, &ColorScheme::onSurface, 20);
  button->setIconSize(QSize(20, 20));
  // The style's radius of 18 is half of this 36, which makes the circle; the two must change
  // together.
  button->setFixedSize(36, 36);
  // A circle with the light border of the status pill; its hover stays inside the circle.
  bindStyleSheet(*button,
                 QStringLiteral("QToolButton { background: {surface}; border: 1px solid "
                                "{outlineVariant/102}; border-radius: 18px; padding: 0; }"
                                "QToolButton:hover { background: {surfaceContainerHigh}; }"
                                "QToolButton:pressed { background: {surfaceContainerHighest}; }"));
  return button;
}

}  // namespace

DashboardPage::DashboardPage(PageContext& context, QString version, QWidget* parent)
    : QWidget(parent),
      context_(context),
      controls_(context.container, context.controller, context.shell, KeyedDebouncer::instance()),
      status_(new CoreStatusChip(context.container, std::move(version), this)),
      pill_(new RunTimePill(context.container, this)),
      fade_(new BottomFade(this)) {
  setObjectName(QStringLiteral("dashboardPage"));
  noticeCentre_ = headerButton(QStringLiteral("noticeCentreButton"), DashboardIcons::notice,
                               &AppMessages::noticeCenter, this);
  noticeCentre_->setVisible(bool(context.appPages.appPage(AppPage::noticeCentre)));
  feature_ = headerButton(QStringLiteral("featureButton"), DashboardIcons::edit,
                          &AppMessages::feature, this);
  PanelApiClient& panel = context.panel;
  // Shared by the banner and the prompts. `panel` is itself a reference, so capturing it by
  // reference binds the client and not the local name. The same holds for `resolver`, `container`
  // and `preferences` below, which keeps the lambdas valid after the constructor returns.
  const auto fetchNotices = [&panel] { return panel.fetchNotices(); };
  banner_ = new NoticeBanner(
      fetchNotices, [this] { openNoticeCentre(); }, this);
  tile_ = new ConnectTile(
      context, [this](bool running) { controls_.toggleProxy(running); },
      [this](Mode mode) { controls_.selectOutboundMode(mode); }, this);
  ApiHostResolver& resolver = panel.resolver();
  ProviderContainer& container = context.container;
  PreferencesStore& preferences = context.session.preferences();
  // The services are filled by position, so the order must match the struct. The two flags near
  // the end have the same type and would swap without an error. They are references into the
  // session, so a dashboard built later sees what an earlier one has finished.
  prompts_ = new DashboardPrompts(
      DashboardPrompts::Services{
          [&resolver] { return checkInOffered(resolver); }, fetchNotices,
          [this](const PanelNotice& notice) { return showNotice(notice); },
          [&container] { return container.read(subscribeInfoProvider); },
          [&container] {
            const std::optional<UserInfo> user = container.read(userInfoProvider);
            return user ? user->email : QString();
          },
          [&preferences](const QString& key) { return preferences.getPreferenceString(key); },
          [] { return QDateTime::currentDateTime(); },
          [this](const QString& key) { return showCheckIn(key); }, context.session.noticePopupShown,
          context.session.checkInReminderDone,
          [&container] { container.notifier(signInPromptsOverProvider).setState(true); }},
      this);
  // Wakes a check-in reminder that found no subscription and is waiting for one.
  container.listen(subscribeInfoProvider, prompts_,
                   [this](const auto&, const auto&) { prompts_->subscriptionChanged(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  auto* header = new QHBoxLayout;
  header->setSpacing(4);
  header->addWidget(status_);
  header->addWidget(pill_, 1);
  header->addWidget(noticeCentre_);
  header->addWidget(feature_);
  column->addLayout(header);
  column->addWidget(banner_);
  column->addStretch(1);
  column->addWidget(tile_);

  // Dropping the task does not stop the coroutine: QCoro lets it run on after the slot has
  // returned.
  connect(status_, &CoreStatusChip::clicked, this,
          [this] { auto ask = controls_.confirmRestartCore(); });
  connect(noticeCentre_, &QToolButton::clicked, this, [this] { openNoticeCentre(); });
  connect(feature_, &QToolButton::clicked, this, [this] { showFeatureSheet(); });
  subscriptions_.push_back(context.container.listen(
      dashboardStateProvider, [this](const auto&, const auto&) { applyWidth(); }));
  applyWidth();
  setBackground(new NodeMapCard(context.container));
}

void DashboardPage::showFeatureSheet() {
  PageContext& context = context_;
  const SheetBuilder builder = [&context](SheetType type) -> QWidget* {
    return new AdaptiveSheetScaffold(type, new FeaturePanel(context), &AppMessages::feature);
  };
  auto sheet = context_.overlay.showAdaptiveSheet(builder, this);
}

// Takes ownership and deletes the previous background at once, so the argument must be a different
// widget. The show() at the end is needed because setParent() hides a widget.
void DashboardPage::setBackground(QWidget* background) {
  delete background_;
  background_ = background;
  background_->setParent(this);
  placeLayers();
  background_->show();
}

void DashboardPage::openNoticeCentre() {
  const SheetBuilder builder = context_.appPages.appPage(AppPage::noticeCentre);
  // The banner's callback can get here even where there is no notice centre page and the header's
  // button is hidden.
  if (!builder) return;
  auto shown = context_.navigator.showSidePage(SidePageOptions{400, true, false}, builder, this);
}

// The notice is read before the first wait and not after it. The unique_ptr owns the popup until
// openDialog() takes it, so it is freed if the page goes during either wait. `self` is tested
// after both because `context_` is reached through the page.
QCoro::Task<> DashboardPage::showNotice(const PanelNotice& notice) {
  const QString title = notice.title.isEmpty() ? appMessages().noticeCenter() : notice.title;
  // Laid out in one turn, the window below pictured in the next and opened in a third: any two
  // together would hold up a frame.
  auto popup = std::make_unique<NoticePopupDialog>(title, notice.content, window()->size());
  const QPointer<DashboardPage> self(this);
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  if (!self) co_return;
  DialogOptions options;
  options.pictureBelow = context_.overlay.pictureBelowDialogs();
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  if (!self) co_return;
  options.motion = RouteMotion::quickDialog();
  QCoro::Task<std::optional<QVariant>> shown =
      context_.overlay.openDialog(popup.release(), this, options);
  // The prompts hold the check-in back until this returns. Nothing after it touches the page, so
  // `self` needs no further test.
  co_await std::move(shown);
}

QCoro::Task<> DashboardPage::showCheckIn(const QString& key) {
  CheckInAction::Services services;
  PanelApiClient& panel = context_.panel;
  services.dailyCheckIn = [&panel] { return panel.dailyCheckIn(); };
  PreferencesStore& preferences = context_.session.preferences();
  services.storePreference = [&preferences](QString key, QString value) {
    auto store = preferences.setPreferenceString(std::move(key), std::move(value));
  };
  auto* action = new CheckInAction(key, services);
  DialogOptions options;
  options.barrierDismissible = false;
  options.motion = RouteMotion::quickDialog();
  QCoro::Task<std::optional<QVariant>> shown =
      context_.overlay.openDialog(new CheckInCard(action, window()->width()), this, options);
  co_await std::move(shown);
}

void DashboardPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // std::exchange sets the flag and yields its old value, so showing the page again after it was
  // hidden does not start the checks a second time.
  if (!std::exchange(shownOnce_, true)) auto start = prompts_->start();
}

void DashboardPage::placeLayers() {
  if (background_) {
    background_->setGeometry(rect());
    background_->lower();
  }
  // On a page lower than the band the fade takes the whole height; otherwise its top would lie
  // above the page.
  const int band = std::min(BottomFade::bandHeight, height());
  fade_->setGeometry(0, height() - band, width(), band);
  // `status_` is the first child made, so it lies lowest of the header, banner and tile, and going
  // under it puts the fade under them all. The background then goes under the fade.
  fade_->stackUnder(status_);
  if (background_) background_->stackUnder(fade_);
}

// The width comes from the dashboard state and the window, not from the page's own size, so a
// change of that state has to call this as well as a resize.
void DashboardPage::applyWidth() {
  const double width = dashboardEffectiveWidth(
      context_.container.read(dashboardStateProvider).contentWidth, window()->width());
  tile_->setWide(isWideDashboard(width));
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLayers();
  applyWidth();
}

void DashboardPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), QColor::fromRgba(themeSchemeOf(*this).surface));
}
