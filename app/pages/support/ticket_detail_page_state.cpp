/*
 * Keeps one ticket in step with the panel. The initial load stores the ticket and starts a timer
 * that fetches it again while it is open; each stored copy also updates messageCount_, by which a
 * poll notices new messages. Replies and closing go through one shared gate. Panel calls are
 * coroutines that may outlive this object, so after a wait they check a QPointer before touching
 * members.
 */
#include "pages/support/ticket_detail_page_state.h"

#include <QDateTime>
#include <QPointer>

#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"

namespace {

// Two seconds in microseconds, handed to the gate that replying and closing share.
constexpr qint64 kActionGapMicros = 2'000'000;

// Removes the marker wherever it occurs, so "Exception: Timeout" becomes "Timeout".
QString withoutException(QString text) { return text.remove(QStringLiteral("Exception: ")); }

Ticket ticketOf(const Json& json) { return json.get<Ticket>(); }

}  // namespace

TicketDetailPageState::TicketDetailPageState(PanelApiClient& panel, qint64 ticketId,
                                             SupportTiming timing, QObject* parent)
    : QObject(parent), panel_(panel), ticketId_(ticketId), gate_(kActionGapMicros, timing.clock) {
  pollTimer_.setInterval(timing.ticketDetailPoll);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { refreshTicketDetail(); });
}

// Ticket and count change together; a new ticket stored without its count would make the next poll
// misjudge growth.
void TicketDetailPageState::store(const Ticket& ticket) {
  ticket_ = ticket;
  messageCount_ = ticket.messageCount();
}

QCoro::Task<> TicketDetailPageState::loadTicketDetail(bool initial) {
  QPointer<TicketDetailPageState> self = this;
  // Other loads leave loading_ alone, so content already shown need not give way to a loading
  // view.
  if (initial) loading_ = true;
  errorText_.reset();
  emit changed();
  std::exception_ptr error;
  std::optional<Ticket> ticket;
  try {
    ticket = ticketOf(co_await panel_.fetchTicketDetail(ticketId_));
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  loading_ = false;
  if (error) {
    errorText_ = withoutException(panelErrorText(error, appMessages().getTicketDetailFailed()));
    emit changed();
    co_return;
  }
  store(*ticket);
  emit changed();
  if (initial) {
    // Must follow store(), because polling refuses to start without a stored open ticket.
    startTicketDetailPolling();
    emit scrollToLatest();
  }
}

void TicketDetailPageState::startTicketDetailPolling() {
  // Also covers the app becoming active before the first load has finished, or after the ticket
  // was closed.
  if (!ticket_ || !ticket_->isOpen()) return;
  pollTimer_.start();
}

void TicketDetailPageState::stopTicketDetailPolling() { pollTimer_.stop(); }

QCoro::Task<> TicketDetailPageState::refreshTicketDetail() {
  // A tick that fires while the previous fetch is still out is dropped.
  if (refreshInFlight_) co_return;
  QPointer<TicketDetailPageState> self = this;
  refreshInFlight_ = true;
  std::optional<Ticket> ticket;
  try {
    ticket = ticketOf(co_await panel_.fetchTicketDetail(ticketId_));
  } catch (...) {
  }
  if (!self) co_return;
  refreshInFlight_ = false;
  // A failed poll is silent: the last ticket stays and the timer tries again.
  if (!ticket) co_return;
  // Compare before store() overwrites the count: 3 stored and 4 fetched scrolls down, 4 and 4
  // leaves the reader's position.
  const bool grew = messageCount_ < ticket->messageCount();
  store(*ticket);
  if (!ticket->isOpen()) stopTicketDetailPolling();
  emit changed();
  if (grew) emit scrollToLatest();
}

QCoro::Task<> TicketDetailPageState::sendTicketReply() {
  if (sending_ || !gate_.allow()) co_return;
  const QString text = replyText_.trimmed();
  if (text.isEmpty()) co_return;
  QPointer<TicketDetailPageState> self = this;
  sending_ = true;
  emit changed();
  const AppMessages& m = appMessages();
  std::optional<QString> failure;
  try {
    // A false answer is a refusal: the text stays for another try.
    const bool replied = co_await panel_.replyTicket(ticketId_, text);
    // Checked here as well as after the try block, since the next lines already touch members.
    if (!self) co_return;
    if (!replied) {
      failure = m.replyTicketFailed();
    } else {
      replyText_.clear();
      const Json detail = co_await panel_.fetchTicketDetail(ticketId_);
      if (!self) co_return;
      store(ticketOf(detail));
    }
  } catch (...) {
    failure = panelErrorText(std::current_exception(), m.replyTicketFailed());
  }
  if (!self) co_return;
  sending_ = false;
  emit changed();
  if (failure) {
    emit message(m.replyFailed() + QStringLiteral(":") + withoutException(*failure),
                 MessageTone::failure);
  } else {
    emit scrollToLatest();
  }
}

QCoro::Task<> TicketDetailPageState::closeTicketFromDetail() {
  if (!gate_.allow()) co_return;
  QPointer<TicketDetailPageState> self = this;
  const AppMessages& m = appMessages();
  std::optional<QString> failure;
  try {
    // A false answer and an exception end in the same failure path, which leaves polling running.
    if (!co_await panel_.closeTicket(ticketId_)) failure = m.closeTicketFailed();
  } catch (...) {
    failure = panelErrorText(std::current_exception(), m.closeTicketFailed());
  }
  if (!self) co_return;
  if (failure) {
    emit message(m.failedToCloseTicket() + QStringLiteral(":") + withoutException(*failure),
                 MessageTone::failure);
    co_return;
  }
  stopTicketDetailPolling();
  emit message(m.ticketClosed(), MessageTone::success);
  emit closed();
}

// Other states, such as Qt::ApplicationHidden, leave the timer as it is.
void TicketDetailPageState::handleLifecycle(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive)
    startTicketDetailPolling();
  else if (state == Qt::ApplicationInactive || state == Qt::ApplicationSuspended)
    stopTicketDetailPolling();
}

// Takes seconds since the epoch: 1700000000 reads "2023-11-14 22:13" where local time is UTC.
QString formatTicketTime(qint64 seconds) {
  if (seconds <= 0) return appMessages().unknownTime();
  const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
  if (!time.isValid()) return appMessages().timeError();
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
