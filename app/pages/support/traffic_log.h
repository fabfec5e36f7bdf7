#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "base/record.h"

class PanelApiClient;

// One day of the panel's traffic log.
struct TrafficLog {
  qint64 u = 0;
  qint64 d = 0;
  qint64 recordAt = 0;
  QString serverRate = QStringLiteral("1.0");
  QUORVANE_RECORD(TrafficLog, u, d, (recordAt, "record_at"), (serverRate, "server_rate"))
  QUORVANE_RECORD_JSON(TrafficLog)
};

// The signed-in user's daily log in the panel's order; fails with a PanelError.
QCoro::Task<QList<TrafficLog>> fetchTrafficLog(PanelApiClient& panel);

// Bytes in steps of 1024 up to GB, two decimals above bytes ("1.50 KB").
QString formatTrafficBytes(qint64 bytes);
// "yyyy-MM-dd" in local time.
QString formatTrafficDate(qint64 seconds);
