/*
 * Holds the account menu's counters in a shared instance whose setters emit changed() only when
 * the value differs, so applying the same statistics twice stays silent.
 */
#include "panel/account_badges.h"

AccountBadges& AccountBadges::instance() {
  static AccountBadges badges;
  return badges;
}

void AccountBadges::setHasRepliedTicket(bool value) {
  if (std::exchange(hasRepliedTicket_, value) != value) emit changed();
}

void AccountBadges::setOpenTicketCount(int value) {
  if (std::exchange(openTicketCount_, value) != value) emit changed();
}

void AccountBadges::setUnpaidOrderCount(int value) {
  if (std::exchange(unpaidOrderCount_, value) != value) emit changed();
}

// A missing entry leaves its counter as it was; a one-entry list updates only the unpaid orders.
void AccountBadges::applyAccountStat(const QList<qint64>& stat, bool ticketsEnabled) {
  if (!stat.isEmpty()) setUnpaidOrderCount(int(stat[0]));
  if (ticketsEnabled && stat.size() > 1) setOpenTicketCount(int(stat[1]));
}

void AccountBadges::resetAccountBadges() {
  setHasRepliedTicket(false);
  setOpenTicketCount(-1);
  setUnpaidOrderCount(-1);
}
