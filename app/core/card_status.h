#pragma once

#include <QString>

#include "startup/log/enum_table.h"
#include "startup/log/record.h"

QUORVANE_ENUM(CardStatusKind, success, error, running)

// The status line of the dashboard's subscription card.
struct CardStatus {
  QString text;
  CardStatusKind kind = CardStatusKind::running;
  QUORVANE_RECORD(CardStatus, text, kind)
};
