#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

#include "core/file_response.h"
#include "core/proxy_override.h"

struct RequestServiceOptions {
  // Longest wait for the next byte of an answer.
  std::chrono::milliseconds transferTimeout{60000};
  // Longest time for a whole answer, however steadily its bytes come.
  std::chrono::milliseconds overallTimeout{300000};
  // Answers declaring or delivering more bytes than this are refused.
  qint64 sizeCap = 64LL * 1024 * 1024;
  // The User-Agent, read for every request.
  std::function<QString()> userAgent;
  // Whether the proxy runs and its port, read for every request.
  ProxyOverride::RouteSource route;
};

// The download client of subscription profiles and of texts imported from a URL. Each request
// takes the current User-Agent and the app-wide proxy rule.
class RequestService : public QObject {
  Q_OBJECT

 public:
  explicit RequestService(RequestServiceOptions options, QObject* parent = nullptr);

  // GET of the URL. Throws TextError: "Network exception…" for a status outside 200 to 299,
  // "Unknown network error…" for a URL or failure of no known kind, otherwise the network's own
  // text (stall or overall time-out, refused connection, certificate, size cap).
  QCoro::Task<FileResponse> fetchProfileBytes(QString url);

 private:
  QCoro::Task<FileResponse> fetch(QUrl url);

  RequestServiceOptions options_;
  QNetworkAccessManager manager_;
};
