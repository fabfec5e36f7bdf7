/*
 * Shows the account page from the state of its model and carries out what the user taps there.
 * Each change of the model, currency symbol or look runs rebuild, which has buildBody choose a
 * loading, error, empty or card view and swaps it into the column. The card view lives in one
 * scroll area kept for the page's life, while the other views are made anew and discarded. Taps on
 * the cards come back as signals to openSubscriptionAction, openEntry and confirmLogout, which
 * work through the services of the page context.
 */
#include "pages/account/account_page.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/app_pages.h"
#include "controls/content_links.h"
#include "controls/dialog_frame.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/page_title_bar.h"
#include "controls/pull_to_refresh.h"
#include "controls/theme.h"
#include "core/app_controller.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_menu_card.h"
#include "pages/account/account_services.h"
#include "pages/account/change_password_page.h"
#include "pages/account/knowledge_center_page.h"
#include "pages/account/logout_card.h"
#include "pages/account/subscription_action.h"
#include "pages/account/subscription_card.h"
#include "panel/account_badges.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

namespace {

constexpr int kKnowledgeWidth = 450;
constexpr int kChangePasswordWidth = 450;

QLabel* centred(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The context and badges are kept by reference and must outlive the page. The listeners are set up
// before the model starts, so its first change already finds rebuild connected.
AccountPage::AccountPage(PageContext& context, AccountBadges& badges, QWidget* parent)
    : QWidget(parent),
      context_(context),
      badges_(badges),
      model_(
          {context.session, context.signIn, badges,
           [&controller = context.controller](qint64 id) { return controller.deleteProfile(id); }},
          this),
      renewal_(context, [this] { model_.signOutNow(); }) {
  setObjectName(QStringLiteral("accountPage"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  auto* bar = new PageTitleBar(&AppMessages::my, false, this);
  auto* refresh = new QToolButton(bar);
  refresh->setObjectName(QStringLiteral("refresh"));
  bindToolTip(*refresh, &AppMessages::refresh);
  refresh->setIconSize(MaterialIcon::barButtonIconSize);
  bindIcon(*refresh, account_icons::refresh, &ColorScheme::onSurface);
  connect(refresh, &QToolButton::clicked, this, [this] { model_.load(false, true); });
  bar->setActions({refresh});
  column_->addWidget(bar);
  // One list for the page's life, so that a reload landing during a pull does not end it.
  cards_ = new QScrollArea(this);
  cards_->setFrameShape(QFrame::NoFrame);
  cards_->setWidgetResizable(true);
  cards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area is in the column from the start but stays hidden until rebuild shows it; that
  // is why rebuild does not add it again.
  cards_->hide();
  // A pull runs the same load as the refresh and retry buttons, but its result is handed back to
  // PullToRefresh.
  new PullToRefresh(*cards_, [this] { return model_.load(false, true); });
  column_->addWidget(cards_, 1);
  connect(&model_, &AccountPageModel::changed, this, &AccountPage::rebuild);
  // The menu card receives the currency symbol as a copied text, so a new symbol needs new cards.
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { rebuild(); });
  // The tools entry comes and goes with the layout while the page stays as it is.
  context.container.listen(isMobileViewProvider, this, [this](bool, bool mobile) {
    // There is no menu before the first buildCards. While a loading or error view is up, the
    // hidden cards remain in the scroll area, so the menu still follows the layout.
    if (menu_) menu_->setMobileLayout(mobile);
  });
  // The cards are made from the model's state in the current look and language.
  followLook(*this, [this](const Look&) { rebuild(); });
  model_.start();
}

// Puts the view from buildBody in place of the current one. A temporary view is hidden and deleted
// later, because its own retry button may have led here and still be emitting clicked. The scroll
// area is merely hidden when another view replaces it, and left visible when cards follow cards.
void AccountPage::rebuild() {
  QWidget* next = buildBody();
  if (body_ && body_ != cards_) {
    body_->hide();
    body_->deleteLater();
  } else if (body_ && next != cards_) {
    cards_->hide();
  }
  body_ = next;
  // The scroll area already has its place in the column; a temporary view has to be added each
  // time.
  if (body_ != cards_) column_->addWidget(body_, 1);
  body_->show();
}

// The order of the tests sets the precedence: loading hides an error, and an error hides account
// data still held in the state.
QWidget* AccountPage::buildBody() {
  const AccountPageState& state = model_.state();
  if (state.isLoading) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new QProgressBar(box);
    spinner->setObjectName(QStringLiteral("loading"));
    // An empty range makes the bar show a busy animation instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
  }
  if (state.errorMessage) return buildErrorView(*state.errorMessage);
  // Cards need both the user and the subscription; having one of them still gives the empty view.
  if (!state.userInfo || !state.subscribeInfo) {
    auto* empty = centred(appMessages().noMessage(), this);
    empty->setObjectName(QStringLiteral("noMessage"));
    return empty;
  }
  return buildCards();
}

// Offers a retry and a way out of the account, since the logout card is not on screen while this
// view is.
QWidget* AccountPage::buildErrorView(const QString& message) {
  const ColorScheme scheme = themeSchemeOf(*this);
  const QColor error = QColor::fromRgba(scheme.error);
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("errorView"));
  auto* layout = new QVBoxLayout(box);
  layout->addStretch();
  auto* icon = new QLabel(box);
  icon->setPixmap(MaterialIcon::pixmap(account_icons::error, error, 64));
  layout->addWidget(icon, 0, Qt::AlignCenter);
  auto* text = centred(message, box);
  text->setObjectName(QStringLiteral("errorText"));
  text->setStyleSheet(QStringLiteral("color: %1;").arg(error.name()));
  layout->addWidget(text);
  auto* retry = new QPushButton(
      MaterialIcon::icon(account_icons::refresh, QColor::fromRgba(scheme.onPrimary)),
      appMessages().retry(), box);
  retry->setObjectName(QStringLiteral("retry"));
  connect(retry, &QPushButton::clicked, this, [this] { model_.load(false, true); });
  layout->addWidget(retry, 0, Qt::AlignCenter);
  auto* logout = new QPushButton(MaterialIcon::icon(account_icons::logout, error),
                                 appMessages().logout(), box);
  logout->setObjectName(QStringLiteral("errorLogout"));
  logout->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: "
                     "16px; padding: 6px 16px; background: transparent; }")
          .arg(error.name()));
  // This button signs out directly; the logout card asks through confirmLogout first.
  connect(logout, &QPushButton::clicked, this, [this] { model_.signOutNow(); });
  layout->addWidget(logout, 0, Qt::AlignCenter);
  layout->addStretch();
  return box;
}

// Makes a fresh list of cards and puts it into the lasting scroll area, which is returned as the
// body. The cards get copies of the values of this moment, so new data shows after the next
// rebuild.
QWidget* AccountPage::buildCards() {
  const AccountPageState& state = model_.state();
  auto* list = new QWidget(cards_);
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(16, 8, 16, 16);
  layout->setSpacing(16);
  auto* subscription = new SubscriptionCard(state, QDateTime::currentDateTime(), list);
  connect(subscription, &SubscriptionCard::emailVisibilityToggled, &model_,
          &AccountPageModel::toggleEmailVisible);
  connect(subscription, &SubscriptionCard::actionRequested, this,
          &AccountPage::openSubscriptionAction);
  layout->addWidget(subscription);
  // The configuration, currency and layout are read as they are now. Later on, a currency change
  // rebuilds the page and a layout change reaches the menu through setMobileLayout.
  AccountMenuCard::Inputs inputs{context_.panel.resolver().currentRemoteConfig(), state.userInfo,
                                 context_.container.read(currencySymbolProvider),
                                 context_.container.read(isMobileViewProvider),
                                 unavailableEntries()};
  menu_ = new AccountMenuCard(std::move(inputs), badges_, list);
  connect(menu_, &AccountMenuCard::entryTapped, this, &AccountPage::openEntry);
  layout->addWidget(menu_);
  auto* logout = new LogoutCard(list);
  // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
  connect(logout, &LogoutCard::clicked, this, [this] { confirmLogout(); });
  layout->addWidget(logout);
  layout->addStretch();
  // The new cards take the place of the old ones, which may be in the middle of telling of a
  // tap: they go later.
  if (QWidget* old = cards_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  // setWidget deletes a widget the area still holds on the spot, which is why the old list was
  // taken out first.
  cards_->setWidget(list);
  return cards_;
}

// Collects the entries whose app page has no builder, so that the menu leaves them out. Entries
// without an app page, such as the links, are not collected.
QList<AccountMenuEntry> AccountPage::unavailableEntries() const {
  QList<AccountMenuEntry> unavailable;
  // The loop relies on tools being the last enumerator and on values without gaps; an entry added
  // after it would not be checked.
  for (int value = 0; value <= int(AccountMenuEntry::tools); ++value) {
    const auto entry = AccountMenuEntry(value);
    const std::optional<EntryPage> page = entryPageOf(entry);
    if (page && !context_.appPages.appPage(page->page)) unavailable.append(entry);
  }
  return unavailable;
}

// Entries with an app page are opened from the page registry and return early; the switch below
// deals with the four that have none.
void AccountPage::openEntry(AccountMenuEntry entry) {
  // Opening the tickets counts as having seen the reply, so the dot is cleared before the page
  // appears.
  if (entry == AccountMenuEntry::tickets) badges_.setHasRepliedTicket(false);
  if (const std::optional<EntryPage> page = entryPageOf(entry)) {
    const SheetBuilder builder = context_.appPages.appPage(page->page);
    if (builder) context_.navigator.showSidePage({page->maxWidth, true, false}, builder, this);
    return;
  }
  switch (entry) {
    case AccountMenuEntry::website:
    case AccountMenuEntry::group:
      openGuestConfigLink(entry);
      return;
    case AccountMenuEntry::changePassword: {
      const AccountServices services = accountServicesOf(context_);
      // The services are captured by value, so the builder does not depend on the locals of this
      // function when it is called.
      const SheetBuilder builder = [services](SheetType) {
        return new ChangePasswordPage(services);
      };
      context_.navigator.showSidePage({kChangePasswordWidth, true, false}, builder, this);
      return;
    }
    case AccountMenuEntry::knowledge: {
      const KnowledgeServices services{context_.panel, context_.container, context_.navigator};
      const SheetBuilder builder = [services](SheetType type) {
        return makeKnowledgeCentre(services, type);
      };
      context_.navigator.showSidePage({kKnowledgeWidth, true, false}, builder, this);
      return;
    }
    default:
      return;
  }
}

void AccountPage::openSubscriptionAction() {
  const AccountPageState& state = model_.state();
  // The step is worked out anew with the time of the tap, as the subscription may have expired
  // since the card was drawn.
  const SubscriptionStep step = subscriptionStepOf(
      state.subscribeInfo,
      SubscriptionCardValues::of(state.subscribeInfo, QDateTime::currentDateTime()));
  // Any other kind of step opens nothing.
  if (step.kind == SubscriptionStep::plans) renewal_.showPlans();
  if (step.kind == SubscriptionStep::renewal) renewal_.open(this, step.planId);
}

// Opens the website or group link of the configuration. The first problem found fills failure,
// which then both prevents the opening and becomes the message. Any entry other than website is
// taken as the group, so callers must pass one of the two.
void AccountPage::openGuestConfigLink(AccountMenuEntry entry) {
  const auto& config = context_.panel.resolver().currentRemoteConfig();
  const auto& texts = appMessages();
  QString failure;
  QString link;
  // The configuration is read again here, since it may differ from the one the menu was built
  // with.
  if (!config) {
    failure = texts.cannotGetConfigError();
  } else if (entry == AccountMenuEntry::website) {
    link = config->hostSource;
    if (link.isEmpty()) failure = texts.cannotGetOfficialWebsiteUrl();
  } else {
    link = config->customer;
    if (link.isEmpty()) failure = texts.cannotGetGroupUrl();
  }
  const QUrl url(link);
  // The order matters: with a failure already set, or a link that isOpenableLink rejects, openUrl
  // is not called.
  if (failure.isEmpty() && (!isOpenableLink(url) || !QDesktopServices::openUrl(url))) {
    failure = texts.unableToOpenLink();
  }
  if (!failure.isEmpty()) context_.overlay.showMessage(failure, this);
}

// Asks before signing out. The coroutine is suspended while the dialog is open, and the page may
// be destroyed in that time.
QCoro::Task<> AccountPage::confirmLogout() {
  // Lives in the coroutine frame and turns null when the page is deleted, so it can be tested
  // after the wait when this may no longer be valid.
  QPointer<AccountPage> self(this);
  auto* dialog = new DialogFrame(&AppMessages::logout);
  dialog->setObjectName(QStringLiteral("logoutDialog"));
  dialog->setContent(centred(appMessages().logoutConfirm(), dialog));
  // Both buttons close the dialog with a bool, which becomes the result awaited below.
  connect(dialog->addAction(&AppMessages::cancel), &QPushButton::clicked, dialog,
          [dialog] { OverlayRoute::close(dialog, false); });
  QPushButton* yes = dialog->addAction(&AppMessages::confirmLogout);
  yes->setObjectName(QStringLiteral("confirmLogout"));
  bindStyleSheet(*yes, QStringLiteral("QPushButton { background: {error}; color: {onError}; }"));
  connect(yes, &QPushButton::clicked, dialog, [dialog] { OverlayRoute::close(dialog, true); });
  const std::optional<bool> chosen = co_await context_.overlay.showDialog<bool>(dialog, this);
  // The page is checked before any member is used. An empty result compares unequal to true, so it
  // counts as a cancel like false does.
  if (!self || chosen != true) co_return;
  co_await model_.signOutAndClearSubscription();
}
