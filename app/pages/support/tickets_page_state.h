#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>

#include "pages/support/action_gate.h"
#include "pages/support/support_timing.h"
#include "pages/support/ticket.h"

class AccountBadges;
class PanelApiClient;

// What the create dialog hands back when the user confirms it.
struct TicketForm {
  QString subject;
  int level = 0;
  QString message;
};

// The dialogs the ticket list opens; none from `create` is a cancel.
struct TicketListDialogs {
  std::function<QCoro::Task<bool>()> confirmClose;
  std::function<QCoro::Task<std::optional<TicketForm>>()> create;
};

// The ticket list: loads, the 15 s poll while shown in the foreground, close and create.
class TicketsPageState : public QObject {
  Q_OBJECT

 public:
  TicketsPageState(PanelApiClient& panel, AccountBadges& badges, TicketListDialogs dialogs,
                   SupportTiming timing = {}, QObject* parent = nullptr);

  const QList<Ticket>& tickets() const { return tickets_; }
  bool loading() const { return loading_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  bool creating() const { return creating_; }
  bool closing() const { return closing_; }
  bool refreshing() const { return refreshing_; }
  bool polling() const { return pollTimer_.isActive(); }
  bool isMarkedReplied(qint64 id) const { return repliedTicketIds_.contains(id); }
  // The user opened the ticket: its mark goes, and later loads mark it again only once the panel
  // reports a change after this one (a new answer).
  void clearReplyMark(qint64 id);

  QCoro::Task<> loadTickets(bool initial = false);
  void startTicketListPolling();
  void stopTicketListPolling();
  QCoro::Task<> refreshTicketList();
  QCoro::Task<> closeTicketFromList(Ticket ticket);
  QCoro::Task<> createTicketFromDialog();
  void handleLifecycle(Qt::ApplicationState state);

 signals:
  void changed();
  void message(const QString& text, MessageTone tone);

 private:
  void markAnswered(const QList<Ticket>& tickets);

  PanelApiClient& panel_;
  AccountBadges& badges_;
  TicketListDialogs dialogs_;
  ActionGate gate_;
  QTimer pollTimer_;
  QList<Ticket> tickets_;
  bool loading_ = true;
  std::optional<QString> errorText_;
  bool creating_ = false;
  bool closing_ = false;
  bool refreshing_ = false;
  bool pollInFlight_ = false;
  bool loadInFlight_ = false;
  QSet<qint64> repliedTicketIds_;
  // The update time of each ticket the user opened from the list, as the list showed it then.
  QHash<qint64, qint64> seenUpdates_;
};
