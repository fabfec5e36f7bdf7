#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <optional>

#include "pages/support/action_gate.h"
#include "pages/support/support_timing.h"
#include "pages/support/ticket.h"

class PanelApiClient;

// One ticket: loads, the 8 s poll while it is open and the app is in the foreground, replies
// and closing. The reply text is the state's own, so a failed send keeps it.
class TicketDetailPageState : public QObject {
  Q_OBJECT

 public:
  TicketDetailPageState(PanelApiClient& panel, qint64 ticketId, SupportTiming timing = {},
                        QObject* parent = nullptr);

  qint64 ticketId() const { return ticketId_; }
  const std::optional<Ticket>& ticket() const { return ticket_; }
  bool loading() const { return loading_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  bool sending() const { return sending_; }
  bool polling() const { return pollTimer_.isActive(); }
  const QString& replyText() const { return replyText_; }
  void setReplyText(const QString& text) { replyText_ = text; }

  QCoro::Task<> loadTicketDetail(bool initial = false);
  void startTicketDetailPolling();
  void stopTicketDetailPolling();
  QCoro::Task<> refreshTicketDetail();
  QCoro::Task<> sendTicketReply();
  QCoro::Task<> closeTicketFromDetail();
  void handleLifecycle(Qt::ApplicationState state);

 signals:
  void changed();
  void message(const QString& text, MessageTone tone);
  // The conversation should scroll to its newest message.
  void scrollToLatest();
  // The ticket was closed here; the page closes handing true to its opener.
  void closed();

 private:
  void store(const Ticket& ticket);

  PanelApiClient& panel_;
  qint64 ticketId_;
  ActionGate gate_;
  QTimer pollTimer_;
  std::optional<Ticket> ticket_;
  bool loading_ = true;
  std::optional<QString> errorText_;
  QString replyText_;
  bool sending_ = false;
  int messageCount_ = 0;
  bool refreshInFlight_ = false;
};

// "yyyy-MM-dd HH:mm" in local time; "Unknown time" for 0 or less.
QString formatTicketTime(qint64 seconds);
