/*
 * Holds the ticket list and keeps it current through loads and a polling timer, updating the
 * account badges from each list it receives. Marks on answered tickets are worked out from two
 * shared tables: the ids now marked, and the update time the user last saw. Closing and creating
 * ask through the dialog callbacks, call the panel, and reload on success. Coroutines check a
 * QPointer after each wait, since the state may be gone by then.
 */
#include "pages/support/tickets_page_state.h"

#include <QPointer>

#include "l10n/message_catalogue.h"
#include "pages/support/ticket_badges.h"
#include "panel/account_badges.h"
#include "panel/panel_api_client.h"

namespace {

// Two seconds in microseconds, for the gate shared by closing and creating.
constexpr qint64 kActionGapMicros = 2'000'000;

}  // namespace

TicketsPageState::TicketsPageState(PanelApiClient& panel, AccountBadges& badges,
                                   TicketListDialogs dialogs, SupportTiming timing, QObject* parent)
    : QObject(parent),
      panel_(panel),
      badges_(badges),
      dialogs_(std::move(dialogs)),
      gate_(kActionGapMicros, timing.clock) {
  pollTimer_.setInterval(timing.ticketListPoll);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { refreshTicketList(); });
}

void TicketsPageState::clearReplyMark(qint64 id) {
  // Remembers the update time even when no mark is set, so that markAnswered() can tell a later
  // answer from the one just opened.
  for (const Ticket& ticket : std::as_const(tickets_))
    if (ticket.id == id) seenUpdates_.insert(id, ticket.updatedAt);
  if (repliedTicketIds_.remove(id)) emit changed();
}

// Only adds marks; they are taken away in clearReplyMark(), after a successful close and by an
// initial load. For a ticket opened at update time 100, a list still saying 100 leaves it
// unmarked, while 130 drops the remembered time and marks it.
void TicketsPageState::markAnswered(const QList<Ticket>& tickets) {
  for (const Ticket& ticket : tickets) {
    if (!ticket.isAnswered()) continue;
    // The answer the user has read keeps its mark off; a later one brings it back.
    const auto seen = seenUpdates_.constFind(ticket.id);
    if (seen != seenUpdates_.constEnd() && ticket.updatedAt <= *seen) continue;
    seenUpdates_.remove(ticket.id);
    repliedTicketIds_.insert(ticket.id);
  }
}

QCoro::Task<> TicketsPageState::loadTickets(bool initial) {
  // Overlapping loads are dropped, not queued.
  if (refreshing_ || loadInFlight_) co_return;
  QPointer<TicketsPageState> self = this;
  loadInFlight_ = true;
  (initial ? loading_ : refreshing_) = true;
  errorText_.reset();
  emit changed();
  std::exception_ptr error;
  QList<Ticket> tickets;
  try {
    tickets = ticketsFromJson(co_await panel_.fetchTicketList());
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  loading_ = refreshing_ = false;
  if (error) {
    // On failure the previous tickets, marks and badges stay untouched.
    errorText_ = panelErrorText(error, appMessages().getTicketListFailed());
  } else {
    tickets_ = tickets;
    if (initial) repliedTicketIds_.clear();
    markAnswered(tickets);
    updateTicketBadges(badges_, tickets);
    if (initial) startTicketListPolling();
  }
  loadInFlight_ = false;
  emit changed();
}

void TicketsPageState::startTicketListPolling() { pollTimer_.start(); }

void TicketsPageState::stopTicketListPolling() { pollTimer_.stop(); }

QCoro::Task<> TicketsPageState::refreshTicketList() {
  // A poll steps aside for a running load, which brings the same list.
  if (pollInFlight_ || loadInFlight_) co_return;
  QPointer<TicketsPageState> self = this;
  pollInFlight_ = true;
  std::optional<QList<Ticket>> tickets;
  try {
    tickets = ticketsFromJson(co_await panel_.fetchTicketList());
  } catch (...) {
  }
  if (!self) co_return;
  // A failed poll changes nothing and shows no error; the next tick tries again.
  if (tickets) {
    tickets_ = *tickets;
    markAnswered(*tickets);
    updateTicketBadges(badges_, *tickets);
    emit changed();
  }
  pollInFlight_ = false;
}

// The ticket is taken by value because the list it came from can be replaced during the waits.
QCoro::Task<> TicketsPageState::closeTicketFromList(Ticket ticket) {
  if (!gate_.allow() || closing_) co_return;
  QPointer<TicketsPageState> self = this;
  const bool confirmed = co_await dialogs_.confirmClose();
  if (!self || !confirmed) co_return;
  // Set only after the user confirms, so the close buttons stay as they are while the dialog is
  // open.
  closing_ = true;
  emit changed();
  const AppMessages& m = appMessages();
  std::exception_ptr error;
  bool closed = false;
  try {
    closed = co_await panel_.closeTicket(ticket.id);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    emit message(panelErrorText(error, m.closeTicketFailed()), MessageTone::plain);
  } else if (!closed) {
    emit message(m.closeTicketFailed(), MessageTone::plain);
  } else {
    repliedTicketIds_.remove(ticket.id);
    // Reloads before reporting success; closing_ stays true until that is over.
    co_await loadTickets();
    if (!self) co_return;
    emit message(m.ticketClosed(), MessageTone::plain);
  }
  closing_ = false;
  emit changed();
}

QCoro::Task<> TicketsPageState::createTicketFromDialog() {
  if (creating_ || !gate_.allow()) co_return;
  QPointer<TicketsPageState> self = this;
  // Set before the dialog opens, so another click cannot open a second one. Each path that still
  // has a live state must reset it, the cancel below included.
  creating_ = true;
  emit changed();
  const std::optional<TicketForm> form = co_await dialogs_.create();
  if (!self) co_return;
  if (!form) {
    creating_ = false;
    emit changed();
    co_return;
  }
  const AppMessages& m = appMessages();
  std::exception_ptr error;
  bool created = false;
  try {
    created = co_await panel_.createTicket(form->subject, form->level, form->message);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    emit message(panelErrorText(error, m.createTicketFailed()), MessageTone::plain);
  } else if (!created) {
    emit message(m.createTicketFailed(), MessageTone::plain);
  } else {
    co_await loadTickets();
    if (!self) co_return;
    emit message(m.ticketCreatedSuccessfully(), MessageTone::plain);
  }
  creating_ = false;
  emit changed();
}

void TicketsPageState::handleLifecycle(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive) {
    // Resumes only when there are tickets and no load error is standing.
    if (!errorText_ && !tickets_.isEmpty()) startTicketListPolling();
  } else if (state == Qt::ApplicationInactive || state == Qt::ApplicationSuspended) {
    stopTicketListPolling();
  }
}
