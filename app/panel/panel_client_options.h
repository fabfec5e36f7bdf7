#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "panel/http_client.h"

// Where the panel client finds its configuration and how patient it is. `builtIn()` gives the
// build's sources and resolvers with the production time-outs.
struct PanelClientOptions {
  HttpClientOptions api;                         // the panel client's own HTTP client
  HttpClientOptions resolver;                    // the host resolver's HTTP client
  std::chrono::milliseconds retryStep{1000};     // the n-th retry waits n steps
  std::chrono::milliseconds probeTimeout{8000};  // send and receive time-outs of a host probe
  // A caller learns of a failure this long after its request started at the latest; retries and
  // a fail-over still running then go on behind it.
  std::chrono::milliseconds answerDeadline{60000};
  QStringList configSources;
  QString aliDnsUrl;
  QString cloudflareUrl;
  // The four resolvers campus network mode races for each name: two in mainland China, then two
  // international ones; the second and third are the two above.
  QStringList campusResolvers;

  static PanelClientOptions builtIn();
};

// The User-Agent of the panel client and the host resolver.
QString panelUserAgent();
