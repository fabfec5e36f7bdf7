#pragma once

#include <QList>

#include "pages/support/ticket.h"

class AccountBadges;

// The two ticket badges from a list: any open, answered ticket; the number of open tickets.
void updateTicketBadges(AccountBadges& badges, const QList<Ticket>& tickets);
