#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "panel/http_answer.h"
#include "panel/http_request.h"
#include "base/enum_table.h"

class PanelApiClient;

// The two public DNS-over-HTTPS resolvers that every TXT lookup asks at once, in this order.
QUORVANE_ENUM(DnsProvider, aliDns, cloudflare)

using HttpSender = std::function<QCoro::Task<HttpAnswer>(HttpRequest)>;

struct DohQuery {
  HttpSender send;
  QString endpoint;  // the resolver's JSON endpoint
  bool withAccept = true;
};

// The joined TXT payload of one resolver's answer, decoded to a JSON object that `accept` takes;
// none on any failure.
QCoro::Task<std::optional<Json>> queryDohTxt(DohQuery query, QString domain,
                                             std::function<bool(const Json&)> accept);

// The TXT records of an answer object, in order, quotes and spaces removed, joined and decoded.
std::optional<Json> parseDohTxtAnswer(const Json& answer);

// Asks both resolvers for the source's TXT record (a leading "http://" or "https://" removed);
// the first decoded document that `accept` takes wins.
QCoro::Task<std::optional<Json>> lookupTxtDocument(DohQuery aliDns, DohQuery cloudflare,
                                                   QString source,
                                                   std::function<bool(const Json&)> accept);

// The More page's link document: each query on a client of its own, no default headers,
// "accept" only towards the second resolver.
QCoro::Task<std::optional<Json>> lookupMoreLinksTxt(QString aliDnsUrl, QString cloudflareUrl,
                                                    QString source);

// The update information, sent through the panel client with its retries and fail-over.
QCoro::Task<std::optional<Json>> lookupUpdateInfoTxt(PanelApiClient& client, QString source);
