#pragma once

#include <QList>
#include <QString>

#include "base/record.h"

// One invitation code of the user.
struct InviteCode {
  qint64 id = 0;
  qint64 userId = 0;
  QString code;
  int status = 0;
  qint64 pv = 0;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  QUORVANE_RECORD(InviteCode, id, (userId, "user_id"), code, status, pv, (createdAt, "created_at"),
                  (updatedAt, "updated_at"))

  static InviteCode fromJson(const Json& json);
  Json toJson() const;
};

// The codes and the positional statistics (invites, total and pending commission in cents,
// rate in percent).
struct InviteCodeResponse {
  QList<InviteCode> codes;
  QList<qint64> stat;
  QUORVANE_RECORD(InviteCodeResponse, codes, stat)

  static InviteCodeResponse fromJson(const Json& json);
  Json toJson() const;
  // The statistic at a position; 0 where the panel sent fewer.
  qint64 statAt(int position) const { return position < stat.size() ? stat[position] : 0; }
};

// One commission credit; amounts in cents.
struct CommissionRecord {
  qint64 id = 0;
  QString tradeNo;
  qint64 orderAmount = 0;
  qint64 getAmount = 0;
  qint64 createdAt = 0;
  QUORVANE_RECORD(CommissionRecord, id, (tradeNo, "trade_no"), (orderAmount, "order_amount"),
                  (getAmount, "get_amount"), (createdAt, "created_at"))

  static CommissionRecord fromJson(const Json& json);
  Json toJson() const;
};

struct CommissionRecordsResponse {
  QList<CommissionRecord> data;
  qint64 total = 0;
  QUORVANE_RECORD(CommissionRecordsResponse, data, total)

  static CommissionRecordsResponse fromJson(const Json& json);
  Json toJson() const;
};
