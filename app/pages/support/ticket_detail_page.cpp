/*
 * Lays out one ticket as a list of cards with a reply bar, and leaves loading, sending and closing
 * to TicketDetailPageState. User actions call the state; its changed signal brings control back to
 * showState(), which sets the view from the state's current values. The list pulls its rows
 * through two callbacks, so rows_->reload() is needed after a change. The state's other signals
 * show messages, scroll to the end or close the route.
 */
#include "pages/support/ticket_detail_page.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/growing_text_field.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/support_icons.h"
#include "pages/support/support_services.h"
#include "pages/support/ticket_detail_page_state.h"

namespace {

constexpr int kReplyLines = 1000;
constexpr int kScrollMillis = 300;

}  // namespace

TicketDetailPage::TicketDetailPage(SupportServices context, qint64 ticketId, SheetType type,
                                   SupportTiming timing, QWidget* parent)
    : QWidget(parent), context_(context) {
  state_ = new TicketDetailPageState(context.panel, ticketId, timing, this);
  auto* content = new QWidget;
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  rows_ = new InfoCardRows(
      [this] {
        const auto& ticket = state_->ticket();
        // A ticket gives one heading row plus its messages: 3 messages make 4 rows. With none
        // there are still 2, the second holding a placeholder; without a ticket there are 0.
        return ticket ? 1 + std::max(1, ticket->messageCount()) : 0;
      },
      [this](int row) { return cardOf(row); }, this);
  list_ = makeInfoCardList(rows_, new InfoCardDelegate(this), content);
  new PullToRefresh(*list_, [this] { return state_->loadTicketDetail(); });
  contentLayout->addWidget(list_, 1);
  replyBar_ = new QWidget(content);
  auto* replyLayout = new QHBoxLayout(replyBar_);
  reply_ = new GrowingTextField(kReplyLines, true, replyBar_);
  followLook(*reply_, [this](const Look&) {
    reply_->setPlaceholderText(appMessages().inputReplyContent());
  });
  send_ = textButton(&AppMessages::send, replyBar_);
  replyLayout->addWidget(reply_, 1);
  replyLayout->addWidget(send_, 0, Qt::AlignBottom);
  contentLayout->addWidget(replyBar_);
  body_ = new StatusBody(content,
                         new EmptyStateView(&AppMessages::noTicket,
                                            new EmptyIllustration(EmptyIllustration::Kind::data)));

  close_ = new QToolButton(this);
  bindIcon(*close_, support_icons::closeTicket, &ColorScheme::onSurface);
  bindToolTip(*close_, &AppMessages::closeTicket);
  close_->setAutoRaise(true);
  auto* refresh = new RefreshAction(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new AdaptiveSheetScaffold(type, body_, &AppMessages::ticketDetail, {close_, refresh}, this));

  connect(refresh, &RefreshAction::triggered, this, [this] { state_->loadTicketDetail(); });
  connect(body_, &StatusBody::retry, this, [this] { state_->loadTicketDetail(); });
  connect(close_, &QToolButton::clicked, this, [this] { state_->closeTicketFromDetail(); });
  connect(reply_, &QPlainTextEdit::textChanged, this,
          [this] { state_->setReplyText(reply_->text()); });
  const auto send = [this] { state_->sendTicketReply(); };
  connect(send_, &QPushButton::clicked, this, send);
  connect(reply_, &GrowingTextField::submitted, this, send);
  connect(state_, &TicketDetailPageState::changed, this, &TicketDetailPage::showState);
  connect(
      state_, &TicketDetailPageState::message, this, [this](const QString& text, MessageTone tone) {
        context_.overlay.showPageMessage(this, pageMessage(text, std::chrono::seconds(4), tone));
      });
  // The zero timer lets pending events run first, so the list can take in new rows before its
  // scroll range is read.
  connect(state_, &TicketDetailPageState::scrollToLatest, this,
          [this] { QTimer::singleShot(0, this, &TicketDetailPage::scrollToLatest); });
  connect(state_, &TicketDetailPageState::closed, this,
          [this] { OverlayRoute::close(this, true); });
  connect(qApp, &QGuiApplication::applicationStateChanged, state_,
          &TicketDetailPageState::handleLifecycle);
  // Loading starts after the connections are made, so that its first signals are not missed.
  state_->loadTicketDetail(true);
}

InfoCard TicketDetailPage::cardOf(int row) const {
  const AppMessages& m = appMessages();
  const ColorScheme scheme = themeSchemeOf(*this);
  InfoCard card;
  if (!state_->ticket()) return card;
  const Ticket& ticket = *state_->ticket();
  if (row == 0) {
    card.title = ticket.subject;
    card.chip = ticketStatusLabel(ticket);
    card.body = m.priority() + QStringLiteral(":") + ticketLevelLabel(ticket);
    card.bodyLines = 1;
    card.footnote = formatTicketTime(ticket.createdAt);
    return card;
  }
  // messageCount() is 0 for an absent list too, so past this point messages can be dereferenced.
  if (ticket.messageCount() == 0) {
    card.body = m.noTicket();
    return card;
  }
  // Row 0 is the heading, so row 3 shows the message at index 2.
  const TicketMessage& message = ticket.messages->at(row - 1);
  card.body = message.message;
  card.footnote = formatTicketTime(message.createdAt);
  // The user's own messages go to the trailing side, in the primary colours.
  card.trailingSide = message.isMe;
  card.bubble = QColor::fromRgba(message.isMe ? scheme.primaryContainer : scheme.surfaceContainer);
  card.bubbleText =
      QColor::fromRgba(message.isMe ? scheme.onPrimaryContainer : scheme.onSurfaceVariant);
  return card;
}

void TicketDetailPage::showState() {
  const auto& ticket = state_->ticket();
  // No ticket counts as not open, which hides both the close button and the reply bar.
  const bool open = ticket && ticket->isOpen();
  close_->setVisible(open);
  replyBar_->setVisible(open);
  send_->setEnabled(!state_->sending());
  send_->setText(state_->sending() ? QStringLiteral("…") : appMessages().send());
  // textChanged feeds the state, so after typing both texts match; writing the same text again
  // would move the cursor and drop the undo history.
  if (reply_->text() != state_->replyText()) reply_->setPlainText(state_->replyText());
  // When several apply, loading wins over an error, and an error over the content.
  if (state_->loading())
    body_->showLoading();
  else if (state_->errorText())
    body_->showError(*state_->errorText());
  else
    body_->showContent();
  rows_->reload();
}

void TicketDetailPage::scrollToLatest() {
  QScrollBar* bar = list_->verticalScrollBar();
  // With no start value set, the animation begins at the bar's current position.
  auto* animation = new QPropertyAnimation(bar, "value", bar);
  animation->setDuration(kScrollMillis);
  animation->setEndValue(bar->maximum());
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The two control points make the motion start fast and slow down; the curve must end at (1, 1).
  curve.addCubicBezierSegment({0.0, 0.0}, {0.58, 1.0}, {1.0, 1.0});
  animation->setEasingCurve(curve);
  // The animation deletes itself when it ends, so repeated calls don't pile up children on the
  // scroll bar.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}
