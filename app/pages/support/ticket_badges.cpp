/*
 * Reduces a ticket list to two badge values; an empty list gives false and 0, which clears what
 * was set before.
 */
#include "pages/support/ticket_badges.h"

#include <algorithm>

#include "panel/account_badges.h"

void updateTicketBadges(AccountBadges& badges, const QList<Ticket>& tickets) {
  badges.setHasRepliedTicket(
      std::any_of(tickets.begin(), tickets.end(), [](const Ticket& t) { return t.isAnswered(); }));
  badges.setOpenTicketCount(int(
      std::count_if(tickets.begin(), tickets.end(), [](const Ticket& t) { return t.isOpen(); })));
}
