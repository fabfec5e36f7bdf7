/*
 * Builds the ticket list page and connects its controls to TicketsPageState. User actions call the
 * state's coroutines, the state emits changed(), and showState() then redraws from the state, so
 * the widgets hold no ticket data of their own. The state asks for its dialogs through callbacks
 * made here, which keeps it free of widgets. Opening a row shows the detail page at the side and
 * reloads the list when that page is done.
 */
#include "pages/support/tickets_page.h"

#include <QGuiApplication>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/busy_icon_button.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/theme.h"
#include "controls/tip_dialog.h"
#include "l10n/message_catalogue.h"
#include "pages/support/create_ticket_dialog.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/support_services.h"
#include "pages/support/ticket_detail_page.h"
#include "pages/support/ticket_detail_page_state.h"
#include "panel/account_badges.h"

namespace {

constexpr int kSidePageWidth = 450;

// Level 2 takes the error colours and level 1 the secondary ones; 0 and unexpected values fall
// through to the primary pair. The first colour is the tint, the second the text on it.
std::pair<QColor, QColor> levelColours(const ColorScheme& scheme, int level) {
  if (level == 2)
    return {QColor::fromRgba(scheme.errorContainer), QColor::fromRgba(scheme.onErrorContainer)};
  if (level == 1)
    return {QColor::fromRgba(scheme.secondaryContainer),
            QColor::fromRgba(scheme.onSecondaryContainer)};
  return {QColor::fromRgba(scheme.primaryContainer), QColor::fromRgba(scheme.onPrimaryContainer)};
}

}  // namespace

TicketsPage::TicketsPage(SupportServices context, SheetType type, SupportTiming timing,
                         QWidget* parent)
    : QWidget(parent), context_(context), timing_(timing) {
  // dialogs() runs before state_ is assigned. That works because its callbacks use only context_,
  // which the initialiser list has already set.
  state_ = new TicketsPageState(context.panel, AccountBadges::instance(), dialogs(), timing, this);
  auto* content = new QWidget;
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  // The rows copy nothing up front: both callbacks read the state's current list, so a changed
  // list needs reload() to show.
  rows_ = new InfoCardRows([this] { return int(state_->tickets().size()); },
                           [this](int row) { return cardOf(row); }, this);
  auto* delegate = new InfoCardDelegate(this);
  QListView* list = makeInfoCardList(rows_, delegate, content);
  new PullToRefresh(*list, [this] { return state_->loadTickets(); });
  contentLayout->addWidget(list);
  body_ = new StatusBody(content,
                         new EmptyStateView(&AppMessages::noTicket,
                                            new EmptyIllustration(EmptyIllustration::Kind::data)));
  create_ =
      new BusyIconButton(&AppMessages::createTicket, MaterialIcon::add, &ColorScheme::onPrimary);
  create_->setObjectName(QStringLiteral("createTicket"));
  create_->setCursor(Qt::PointingHandCursor);
  bindFont(*create_, TextRole::labelLarge, QFont::DemiBold);
  // An extended floating button: label and icon in the primary's text colour.
  bindStyleSheet(*create_,
                 QStringLiteral("QPushButton { background: {primary}; color: {onPrimary}; "
                                "border: none; border-radius: 16px; padding: 0 20px; "
                                "min-height: 56px; }"
                                "QPushButton:hover { background: {primary/230}; }"
                                "QPushButton:disabled { background: {primary/190}; "
                                "color: {onPrimary}; }"));
  refresh_ = new RefreshAction(this);
  auto* scaffold =
      new AdaptiveSheetScaffold(type, body_, &AppMessages::myTickets, {refresh_}, this);
  scaffold->setFloatingActionButton(create_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  connect(refresh_, &RefreshAction::triggered, this, [this] { state_->loadTickets(); });
  connect(body_, &StatusBody::retry, this, [this] { state_->loadTickets(); });
  connect(create_, &QPushButton::clicked, this, [this] { state_->createTicketFromDialog(); });
  connect(delegate, &InfoCardDelegate::clicked, this, [this](int row) { openTicket(row); });
  // The row comes from a click, so it is checked against the current list before use.
  connect(delegate, &InfoCardDelegate::actionClicked, this, [this](int row) {
    if (row >= 0 && row < state_->tickets().size())
      state_->closeTicketFromList(state_->tickets().at(row));
  });
  // Connected before the first load, which emits changed() before its first wait; connected later,
  // the page would miss that opening update.
  connect(state_, &TicketsPageState::changed, this, &TicketsPage::showState);
  connect(state_, &TicketsPageState::message, this, [this](const QString& text, MessageTone tone) {
    context_.overlay.showPageMessage(this, pageMessage(text, std::chrono::seconds(4), tone));
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, state_,
          &TicketsPageState::handleLifecycle);
  state_->loadTickets(true);
}

TicketListDialogs TicketsPage::dialogs() {
  TicketListDialogs d;
  // A dialog dismissed without an answer counts as a refusal, so nothing is closed.
  d.confirmClose = [this]() -> QCoro::Task<bool> {
    const std::optional<bool> answer = co_await context_.overlay.showDialog<bool>(
        new TipDialog(&AppMessages::confirmCloseTicket, &AppMessages::closeTicket,
                      TipDialog::Answers::cancelOrFilledConfirm),
        this);
    co_return answer.value_or(false);
  };
  d.create = [this]() -> QCoro::Task<std::optional<TicketForm>> {
    QCoro::Task<std::optional<QVariant>> asking =
        context_.overlay.openDialog(new CreateTicketDialog, this, DialogOptions::keepingTop());
    const std::optional<QVariant> answer = co_await std::move(asking);
    // Only a map counts as a confirmed form; no answer or a value of another type is a cancel.
    if (!answer || answer->typeId() != QMetaType::QVariantMap) co_return std::nullopt;
    const QVariantMap values = answer->toMap();
    TicketForm form;
    form.subject = values.value(QStringLiteral("subject")).toString();
    // The three keys must match those the dialog returns. A missing level would silently become 0.
    form.level = values.value(QStringLiteral("level")).toInt();
    form.message = values.value(QStringLiteral("message")).toString();
    co_return form;
  };
  return d;
}

// The row must be valid, since at() does no recovery for a bad index. The ticket is a reference
// into the state's list, good only while that list is unchanged.
InfoCard TicketsPage::cardOf(int row) const {
  const Ticket& ticket = state_->tickets().at(row);
  const AppMessages& m = appMessages();
  const auto [tint, text] = levelColours(themeSchemeOf(*this), ticket.level);
  InfoCard card;
  card.header = m.priority() + QStringLiteral(":") + ticketLevelLabel(ticket);
  card.headerTrailing = formatTicketTime(ticket.createdAt);
  card.headerTint = tint;
  card.headerText = text;
  card.title = ticket.subject;
  card.dot = state_->isMarkedReplied(ticket.id);
  // A closed ticket shows its status instead of a button. While any close is running, every open
  // card shows the ellipsis, so no second close can be started from another row.
  if (!ticket.isOpen())
    card.chip = ticketStatusLabel(ticket);
  else if (state_->closing())
    card.chip = QStringLiteral("…");
  else
    card.action = m.closeTicket();
  // The body previews the last message in the list; without messages it stays unset.
  if (ticket.messages && !ticket.messages->isEmpty()) card.body = ticket.messages->last().message;
  return card;
}

void TicketsPage::showState() {
  refresh_->setRefreshing(state_->refreshing());
  create_->setBusy(state_->creating());
  // The order matters: loading wins over an old error, and an error wins over the empty view, so a
  // failed first load is not presented as having no tickets. A refresh leaves loading_ false, so
  // existing cards stay visible.
  if (state_->loading())
    body_->showLoading();
  else if (state_->errorText())
    body_->showError(*state_->errorText());
  else if (state_->tickets().isEmpty())
    body_->showEmpty();
  else
    body_->showContent();
  rows_->reload();
}

QCoro::Task<> TicketsPage::openTicket(int row) {
  if (row < 0 || row >= state_->tickets().size()) co_return;
  // The id is copied out because the list may be replaced while the side page is open.
  const qint64 id = state_->tickets().at(row).id;
  state_->clearReplyMark(id);
  QPointer<TicketsPage> self = this;
  SidePageOptions options;
  options.maxWidth = kSidePageWidth;
  options.blurBackground = true;
  const SupportTiming timing = timing_;
  SupportServices context = context_;
  // Captures copies rather than this page, so the builder does not depend on the page's lifetime.
  const SheetBuilder builder = [context, id, timing](SheetType type) {
    return new TicketDetailPage(context, id, type, timing);
  };
  co_await context_.navigator.showSidePage(options, builder, this);
  // Reloads whatever the side page returned, since a reply or a close there may have changed the
  // ticket. The pointer check covers this page being destroyed during the wait.
  if (self) state_->loadTickets();
}
