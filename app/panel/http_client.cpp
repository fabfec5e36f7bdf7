/*
 * Carries an HttpRequest over Qt's network stack and turns the outcome into an HttpAnswer or a
 * thrown TransportFailure. HttpClient::send refuses unusable addresses and cancelled requests
 * before any traffic, merges the headers, starts the reply and gives it to a ReplyWatch with the
 * time-outs and limits. After the wait it asks for the watch's own abort first, then for network
 * errors, and last for the HTTP status. Each failure also says whether the server may have seen
 * the request, which PanelApiClient needs to decide on sending again.
 */
#include "panel/http_client.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

#include "panel/private/one_shot_body.h"
#include "panel/private/reply_watch.h"
#include "panel/transport_failure.h"

namespace {

// The awaiting coroutine can resume inside a signal of the reply, where deleting the reply at once
// would pull it from under its own emitter.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

Json decodedBody(const QByteArray& bytes, bool plainText) {
  const QString text = QString::fromUtf8(bytes);
  // Tested before the empty case, so an empty plain-text body gives an empty string and not null.
  if (plainText) return Json(text.toStdString());
  if (bytes.isEmpty()) return nullptr;
  // Moved, not copied: copying a value recurses once per level of nesting.
  if (auto json = parseJson(std::string_view(bytes.constData(), size_t(bytes.size()))))
    return std::move(*json);
  return Json(text.toStdString());
}

TransportFailureKind kindOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::OperationCanceledError:
      return TransportFailureKind::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
      return TransportFailureKind::badCertificate;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
      return TransportFailureKind::badResponse;
    default:
      // Whatever is not named above counts as a connection error, a kind PanelApiClient retries.
      return TransportFailureKind::connectionError;
  }
}

// Refused connections and unknown hosts never carried a byte of the request.
bool neverSent(QNetworkReply::NetworkError error) {
  return error == QNetworkReply::ConnectionRefusedError ||
         error == QNetworkReply::HostNotFoundError;
}

// With a status, only failures of the network layer or a proxy leave no whole answer; the other
// errors name the HTTP status.
bool isAnswer(QNetworkReply::NetworkError error) {
  // Qt numbers network errors below 100 and proxy errors below 200. A 404 arrives as
  // ContentNotFoundError, 203, and counts as an answer; a connection closed halfway is 2 and does
  // not.
  const int code = int(error);
  return code == 0 || code >= 200;
}

}  // namespace

bool isAllowedUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host();
  // A host that is not an IP address gives a null QHostAddress, which is not loopback.
  return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

HttpClient::HttpClient(HttpClientOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
  // Under this policy Qt follows a redirect only once the reply's redirectAllowed() is emitted, so
  // each target can be tested first.
  manager_.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
  // The manager's connections close with the event loop: a client the application owns goes
  // only after the application, when closing a TLS connection can no longer reach it.
  if (const QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { manager_.clearConnectionCache(); });
}

QUrl HttpClient::urlOf(const HttpRequest& request) const {
  QString text = request.isAbsolute() ? request.target : baseUrl + request.target;
  // Strict parsing makes malformed text an invalid URL, which send() refuses, instead of quietly
  // repairing it.
  QUrl url(text, QUrl::StrictMode);
  // Given fields replace a query already in the target; without fields the target's own query
  // stays.
  if (!request.query.isEmpty())
    url.setQuery(QString::fromLatin1(encodedFields(request.query)), QUrl::StrictMode);
  return url;
}

QCoro::Task<HttpAnswer> HttpClient::send(HttpRequest request) {
  const QUrl url = urlOf(request);
  const QString method = QString::fromLatin1(request.method);
  const QString urlText = url.toString();
  if (!url.isValid() || url.host().isEmpty() || !isAllowedUrl(url))
    throw TransportFailure(TransportFailureKind::unknown, method, urlText, std::nullopt,
                           std::nullopt, QStringLiteral("Not an https address: ") + urlText, false);
  // cancel() emits its signal once, so for a token cancelled earlier only the flag can tell.
  if (request.cancelToken && request.cancelToken->isCancelled())
    throw TransportFailure(TransportFailureKind::cancelled, method, urlText, std::nullopt,
                           std::nullopt, request.cancelToken->reason(), false);

  QNetworkRequest networkRequest(url);
  networkRequest.setMaximumRedirectsAllowed(options_.maxRedirects);
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers = defaultHeaders;
  auto setHeader = [&headers](const QByteArray& name, const QByteArray& value) {
    // Names are compared without case, so each is sent once. The order of calls sets the
    // precedence: defaults, then the form's content type, then the request's own headers.
    headers.removeIf([&](const auto& header) { return header.first.toLower() == name.toLower(); });
    headers.emplaceBack(name, value);
  };
  if (request.form) {
    body = encodedFields(*request.form);
    setHeader("Content-Type", "application/x-www-form-urlencoded");
  } else if (request.json) {
    // JSON sets no content type here; it must come from the default or request headers.
    body = jsonBytes(*request.json);
  }
  for (const auto& [name, value] : request.headers) setHeader(name, value);
  for (const auto& [name, value] : headers) networkRequest.setRawHeader(name, value);

  std::unique_ptr<QNetworkReply, DeleteLater> reply;
  if (request.isRead() && body.isEmpty()) {
    reply.reset(manager_.sendCustomRequest(networkRequest, request.method));
  } else {
    // Unbuffered sequential upload needs the length set beforehand, as on the next line.
    networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* upload = new OneShotBody(body, nullptr);
    reply.reset(manager_.sendCustomRequest(networkRequest, request.method, upload));
    // The reply exists only after the call above, so the upload device gets its owner here and
    // lives as long as the reply.
    upload->setParent(reply.get());
  }
  auto* watch = new ReplyWatch(
      reply.get(),
      {options_.connectTimeout, request.sendTimeout.value_or(options_.sendTimeout),
       request.receiveTimeout.value_or(options_.receiveTimeout), options_.overallTimeout,
       options_.declaredLimit, options_.receivedLimit, options_.tooLargeText},
      request.cancelToken);
  const QPointer<HttpClient> self(this);
  ++exchangesInFlight_;
  co_await qCoro(reply.get()).waitForFinished();
  // The client may be destroyed during the wait, so members are reached only through self.
  if (self) --self->exchangesInFlight_;

  // Asked first, so an end the watch caused keeps its own kind and message instead of the reply's
  // error.
  if (const auto& abort = watch->abort())
    throw TransportFailure(abort->kind, method, urlText, std::nullopt, abort->error, abort->message,
                           watch->startedSending());
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid() || !isAnswer(reply->error())) {
    const auto error = reply->error();
    throw TransportFailure(kindOf(error), method, urlText, std::nullopt, std::nullopt,
                           reply->errorString(), !neverSent(error) && watch->startedSending());
  }
  HttpAnswer answer;
  answer.status = status.toInt();
  for (const auto& [name, value] : reply->rawHeaderPairs())
    answer.headers.insert(name.toLower(), value);
  answer.body = decodedBody(watch->takeBody(), request.plainText);
  if (!request.acceptAnyStatus && (answer.status < 200 || answer.status > 299)) {
    // Built before the throw, because the answer is moved into the failure there. Callers can
    // still read status and body from it.
    const QString message = QStringLiteral("HTTP %1").arg(answer.status);
    throw TransportFailure(TransportFailureKind::badResponse, method, urlText, std::move(answer),
                           std::nullopt, message, true);
  }
  co_return answer;
}
