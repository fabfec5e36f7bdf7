/*
 * Holds a tracked connection as a plain value and lists its members once for the record macros.
 * The speeds are optional, so an unknown speed stays apart from a speed of 0.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "model/iso_date_time_codec.h"
#include "model/metadata.h"
#include "base/record.h"

// One connection tracked by the core.
struct TrackerInfo {
  QString id;
  qint64 upload = 0;
  qint64 download = 0;
  QDateTime start;
  Metadata metadata;
  QList<QString> chains;
  QString rule;
  QString rulePayload;
  std::optional<qint64> downloadSpeed;
  std::optional<qint64> uploadSpeed;

  // Entries with qv::Required spell out their key; start also names the codec that converts its
  // ISO-8601 text.
  QUORVANE_RECORD(TrackerInfo, (id, "id", qv::Required<>), upload, download,
                  (start, "start", qv::Required<IsoDateTimeCodec>),
                  (metadata, "metadata", qv::Required<>), (chains, "chains", qv::Required<>),
                  (rule, "rule", qv::Required<>), (rulePayload, "rulePayload", qv::Required<>),
                  downloadSpeed, uploadSpeed)
  QUORVANE_RECORD_JSON(TrackerInfo)
};
