/*
 * Holds where a tracked connection comes from and goes to, with the process behind it, as a record
 * with a JSON form.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/dns_mode.h"
#include "base/record.h"

// The addressing data of a tracked connection. Ports are texts, as the core sends them.
struct Metadata {
  qint64 uid = 0;
  QString network;
  QString sourceIP;
  QString sourcePort;
  QString destinationIP;
  QString destinationPort;
  QString host;
  // Absent until a mode is set; the other fields start as 0 or empty.
  std::optional<DnsMode> dnsMode;
  QString process;
  QString processPath;
  QString remoteDestination;
  QList<QString> sourceGeoIP;
  QList<QString> destinationGeoIP;
  QString destinationIPASN;
  QString sourceIPASN;
  QString specialRules;
  QString specialProxy;

  // Names all 17 fields in their declared order.
  QUORVANE_RECORD(Metadata, uid, network, sourceIP, sourcePort, destinationIP, destinationPort,
                  host, dnsMode, process, processPath, remoteDestination, sourceGeoIP,
                  destinationGeoIP, destinationIPASN, sourceIPASN, specialRules, specialProxy)
  QUORVANE_RECORD_JSON(Metadata)
};
