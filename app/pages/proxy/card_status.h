#pragma once

#include <QString>

#include "base/enum_table.h"
#include "base/record.h"

QUORVANE_ENUM(CardStatusKind, success, error, running)

// The status line of the dashboard's subscription card.
struct CardStatus {
  QString text;
  CardStatusKind kind = CardStatusKind::running;
  QUORVANE_RECORD(CardStatus, text, kind)
};
