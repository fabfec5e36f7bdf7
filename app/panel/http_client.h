#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

#include "panel/http_answer.h"
#include "panel/http_request.h"

struct HttpClientOptions {
  std::chrono::milliseconds connectTimeout{30000};
  std::chrono::milliseconds sendTimeout{30000};
  std::chrono::milliseconds receiveTimeout{35000};
  int maxRedirects = 3;
  qint64 declaredLimit = 0;  // refuse answers declaring more bytes than this; 0: no test
  qint64 receivedLimit = 0;  // refuse answers once more bytes than this arrived; 0: no limit
  std::function<QString()> tooLargeText;  // the error of a refused answer, in the current locale
  // The whole exchange, however steadily its bytes come: a trickling answer ends here.
  std::chrono::milliseconds overallTimeout{60000};
};

// Sends requests with default headers, the three stall time-outs (connect until the request
// starts leaving, send while it leaves, receive between bytes of the answer), an overall deadline,
// size limits and cancellation. Only https addresses are used, and http for loopback hosts.
class HttpClient : public QObject {
  Q_OBJECT

 public:
  explicit HttpClient(HttpClientOptions options, QObject* parent = nullptr);

  QString baseUrl;
  QList<std::pair<QByteArray, QByteArray>> defaultHeaders;

  // The answer, or throws TransportFailure.
  QCoro::Task<HttpAnswer> send(HttpRequest request);

  const HttpClientOptions& options() const { return options_; }
  // The exchanges sent and not yet answered (or failed).
  int exchangesInFlight() const { return exchangesInFlight_; }

 private:
  QUrl urlOf(const HttpRequest& request) const;

  HttpClientOptions options_;
  QNetworkAccessManager manager_;
  int exchangesInFlight_ = 0;
};

// https, or http to a loopback host.
bool isAllowedUrl(const QUrl& url);
