#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "panel/carousel_item.h"
#include "panel/json_object.h"
#include "base/record.h"

// The service's remote configuration: API host candidates, links and feature flags.
struct RemoteConfig {
  QString hostSource;
  QString customer;
  QString crisp;
  QString inviteLink;
  QString updateUrl;
  int exchange = 0;
  int trafficDetails = 0;
  int onlineTicket = 0;
  int knowledgeCenter = 1;
  QList<QString> hosts;
  QList<CarouselItem> carousel;
  QList<QString> campusHosts;
  QString more;
  std::optional<JsonObject> appUpdate;
  int renewalTrafficNotice = 0;
  int checkIn = 0;
  QUORVANE_RECORD(RemoteConfig, (hostSource, "host_source"), (customer, "Customer"), crisp,
                  (inviteLink, "InviteLink"), (updateUrl, "UpdateUrl"), exchange,
                  (trafficDetails, "TrafficDetails"), (onlineTicket, "OnlineTicket"),
                  (knowledgeCenter, "KnowledgeCenter"), hosts, (carousel, "Carousel"), campusHosts,
                  (more, "More"), appUpdate, renewalTrafficNotice, checkIn)
  friend void to_json(Json& j, const RemoteConfig& config) { qv::recordToJson(j, config); }

  // The configuration of a JSON object; none when a required member is missing or of another
  // kind, or a list holds an element of another kind.
  static std::optional<RemoteConfig> fromJson(const Json& json);
};

// A flag: true 1, false 0, an integer as is, a decimal text parsed (0 when it does not parse),
// anything else 0.
int jsonToIntFlag(const Json& value);

// The configuration document as a JSON object, from an object, a JSON text or Base64 of one.
std::optional<Json> decodeRemoteConfig(const Json& value);

// The trimmed text decoded as Base64 (RFC 4648) holding strict UTF-8; none otherwise.
std::optional<QString> decodeBase64Text(const QString& text);
