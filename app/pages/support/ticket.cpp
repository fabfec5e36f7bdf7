/*
 * Converts the panel's JSON into tickets and turns their numeric level and status into catalogue
 * text.
 */
#include "pages/support/ticket.h"

#include "l10n/message_catalogue.h"

QList<Ticket> ticketsFromJson(const Json& list) { return list.get<QList<Ticket>>(); }

QString ticketLevelLabel(const Ticket& ticket) {
  const AppMessages& m = appMessages();
  switch (ticket.level) {
    case 0:
      return m.low();
    case 1:
      return m.medium();
    case 2:
      return m.high();
    // Numbers outside 0 to 2, such as 3, get the unknown text instead of failing.
    default:
      return m.unknown();
  }
}

QString ticketStatusLabel(const Ticket& ticket) {
  const AppMessages& m = appMessages();
  switch (ticket.status) {
    // Status 0 is what Ticket::isOpen() tests for.
    case 0:
      return m.ticketStatusPending();
    case 1:
      return m.ticketStatusClosed();
    case 2:
      return m.ticketStatusProcessed();
    default:
      return m.unknown();
  }
}
