#pragma once

#include <QDateTime>
#include <QString>

#include "model/iso_date_time_codec.h"
#include "base/record.h"

// The metadata of an override script; its text is the file <id>.js of the scripts folder.
struct Script {
  qint64 id = 0;
  QString label;
  QDateTime lastUpdateTime;

  QUORVANE_RECORD(Script, id, label, (lastUpdateTime, "lastUpdateTime", IsoDateTimeCodec))
};
