#pragma once

#include <QList>
#include <QObject>

// The account menu's counters; -1 means no count yet.
class AccountBadges : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  static AccountBadges& instance();

  bool hasRepliedTicket() const { return hasRepliedTicket_; }
  int openTicketCount() const { return openTicketCount_; }
  int unpaidOrderCount() const { return unpaidOrderCount_; }

  void setHasRepliedTicket(bool value);
  void setOpenTicketCount(int value);
  void setUnpaidOrderCount(int value);

  // From the account statistics: entry 0 unpaid orders, entry 1 open tickets (when enabled).
  void applyAccountStat(const QList<qint64>& stat, bool ticketsEnabled);
  void resetAccountBadges();

 signals:
  void changed();

 private:
  bool hasRepliedTicket_ = false;
  int openTicketCount_ = -1;
  int unpaidOrderCount_ = -1;
};
