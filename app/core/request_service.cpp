/*
 * Downloads a URL into memory with one GET and turns the failures it detects into TextError.
 * fetchProfileBytes parses the URL and logs errors around fetch, which checks the URL, sends the
 * request and waits while a ReplyGuard watches the reply. The guard ends a bad transfer by
 * aborting the reply, which also ends the wait. Its recorded reason is therefore looked at before
 * the HTTP status and the reply's own error.
 */
#include "core/request_service.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

#include "base/app_logger.h"
#include "core/text_error.h"
#include "l10n/message_catalogue.h"

namespace {

// Deletion is left to the event loop, because the coroutine may resume inside one of the reply's
// own signals, where a direct delete would destroy the sender during its emission.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

QString unknownNetworkError() {
  return lookupMessage(
      QStringLiteral("Unknown network error, please check your connection and try again"),
      QStringLiteral("unknownNetworkError"));
}

QString networkException() {
  return lookupMessage(
      QStringLiteral("Network exception, please check your connection and try again"),
      QStringLiteral("networkException"));
}

bool isUnknownKind(QNetworkReply::NetworkError error) {
  return error == QNetworkReply::UnknownNetworkError || error == QNetworkReply::UnknownProxyError ||
         error == QNetworkReply::UnknownContentError || error == QNetworkReply::UnknownServerError;
}

// Aborts a reply that stalls longer than the transfer time-out, takes longer than the overall
// time-out or grows beyond the size cap, remembering why.
class ReplyGuard {
 public:
  ReplyGuard(QNetworkReply* reply, const RequestServiceOptions& options)
      : reply_(reply), sizeCap_(options.sizeCap) {
    timer_.setSingleShot(true);
    timer_.setInterval(options.transferTimeout);
    QObject::connect(&timer_, &QTimer::timeout, reply, [this, options] {
      abort(QStringLiteral("The download timed out after %1 s without data")
                .arg(double(options.transferTimeout.count()) / 1000.0));
    });
    deadline_.setSingleShot(true);
    deadline_.setInterval(options.overallTimeout);
    QObject::connect(&deadline_, &QTimer::timeout, reply, [this, options] {
      abort(QStringLiteral("The download did not finish within %1 s")
                .arg(double(options.overallTimeout.count()) / 1000.0));
    });
    // A declared length is checked once the headers arrive, so an oversized answer can be refused
    // before its body; without one, the received count still applies the cap.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] {
      const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
      if (declared.isValid()) checkSize(declared.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this](qint64 received) {
      // Progress restarts only the stall timer. With the defaults, data every 50 s keeps it from
      // firing, yet deadline_ still ends the transfer at 300 s.
      timer_.start();
      checkSize(received);
    });
    timer_.start();
    deadline_.start();
  }

  const std::optional<QString>& failure() const { return failure_; }

 private:
  void checkSize(qint64 bytes) {
    // A size equal to the cap passes: with the default, 67108864 bytes are accepted and 67108865
    // are not.
    if (bytes > sizeCap_)
      abort(QStringLiteral("The download is larger than %1 bytes").arg(sizeCap_));
  }

  void abort(const QString& text) {
    // The first reason wins; later calls change nothing.
    if (failure_ || !reply_) return;
    failure_ = text;
    timer_.stop();
    deadline_.stop();
    // Comes last because abort() emits finished, which wakes the waiting fetch: the reason must be
    // recorded by then.
    reply_->abort();
  }

  QPointer<QNetworkReply> reply_;
  qint64 sizeCap_;
  QTimer timer_;
  QTimer deadline_;
  std::optional<QString> failure_;
};

}  // namespace

RequestService::RequestService(RequestServiceOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
  manager_.setProxyFactory(new ProxyOverride(options_.route));
}

QCoro::Task<FileResponse> RequestService::fetchProfileBytes(QString url) {
  try {
    // Strict parsing makes a malformed URL invalid instead of correcting it, and fetch then
    // refuses it.
    co_return co_await fetch(QUrl(url, QUrl::StrictMode));
  } catch (const TextError& error) {
    appLog(QStringLiteral("getFileResponseForUrl error ") + error.text);
    throw;
  }
}

QCoro::Task<FileResponse> RequestService::fetch(QUrl url) {
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    throw TextError(unknownNetworkError());

  QNetworkRequest request(url);
  const QString userAgent = options_.userAgent ? options_.userAgent().trimmed() : QString();
  if (!userAgent.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
  std::unique_ptr<QNetworkReply, DeleteLater> reply(manager_.get(request));
  // Declared after the reply, so it is destroyed first and never outlives the object it watches.
  ReplyGuard guard(reply.get(), options_);
  co_await qCoro(reply.get()).waitForFinished();

  if (guard.failure()) throw TextError(*guard.failure());
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Tested before the reply's error because Qt reports a 404 as an error too, and its own text
  // would be shown instead. A refused connection has no status and falls through to the error
  // check.
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
    throw TextError(networkException());
  if (reply->error() != QNetworkReply::NoError) {
    if (isUnknownKind(reply->error())) throw TextError(unknownNetworkError());
    throw TextError(reply->errorString());
  }
  FileResponse response;
  response.status = status.toInt();
  for (const auto& [name, value] : reply->rawHeaderPairs())
    response.headers.insert(name.toLower(), value);
  response.body = reply->readAll();
  co_return response;
}
