#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/record.h"

// One message of a support ticket.
struct TicketMessage {
  qint64 id = 0;
  qint64 userId = 0;
  qint64 ticketId = 0;
  QString message;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  bool isMe = false;
  QUORVANE_RECORD(TicketMessage, id, (userId, "user_id"), (ticketId, "ticket_id"), message,
                  (createdAt, "created_at"), (updatedAt, "updated_at"), (isMe, "is_me"))
  QUORVANE_RECORD_JSON(TicketMessage)
};

// A support ticket; `messages` is absent when the panel sent no list (the ticket list).
struct Ticket {
  qint64 id = 0;
  qint64 userId = 0;
  QString subject;
  int level = 0;
  int status = 0;
  int replyStatus = 0;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  std::optional<QList<TicketMessage>> messages;
  QUORVANE_RECORD(Ticket, id, (userId, "user_id"), subject, level, status,
                  (replyStatus, "reply_status"), (createdAt, "created_at"),
                  (updatedAt, "updated_at"), (messages, "message"))
  QUORVANE_RECORD_JSON(Ticket)

  bool isOpen() const { return status == 0; }
  bool isAnswered() const { return isOpen() && replyStatus == 1; }
  int messageCount() const { return messages ? int(messages->size()) : 0; }
};

// The panel's ticket list; throws Json::exception when an element does not read.
QList<Ticket> ticketsFromJson(const Json& list);

QString ticketLevelLabel(const Ticket& ticket);
QString ticketStatusLabel(const Ticket& ticket);
