#include "panel/private/reply_watch.h"

#include "panel/http_client.h"

ReplyWatch::ReplyWatch(QNetworkReply* reply, ReplyLimits limits, std::shared_ptr<CancelToken> token)
    : QObject(reply), reply_(reply), limits_(limits), token_(std::move(token)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    switch (phase_) {
      case Phase::connecting:
        stop({TransportFailureKind::connectionTimeout,
              {},
              QStringLiteral("The connection timed out")});
        break;
      case Phase::sending:
        stop({TransportFailureKind::sendTimeout,
              {},
              QStringLiteral("Sending the request timed out")});
        break;
      case Phase::receiving:
        stop({TransportFailureKind::receiveTimeout,
              {},
              QStringLiteral("Receiving the answer timed out")});
        break;
    }
  });
  timer_.start(limits_.connectTimeout);
  connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
    if (sent > 0 && phase_ == Phase::connecting) enter(Phase::sending);
  });
  connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::receiving); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    enter(Phase::receiving);
    bool parsed = false;
    const qint64 declared = reply_->rawHeader("content-length").trimmed().toLongLong(&parsed);
    if (parsed && limits_.declaredLimit > 0 && declared > limits_.declaredLimit)
      stop({TransportFailureKind::unknown, limits_.tooLargeText, {}});
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] { collect(); });
  connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& url) {
    if (isAllowedUrl(url))
      emit reply_->redirectAllowed();
    else
      stop({TransportFailureKind::badResponse,
            {},
            QStringLiteral("Refused a redirect to an address that is not https")});
  });
  connect(reply, &QNetworkReply::finished, this, [this] { timer_.stop(); });
  if (token_)
    connect(token_.get(), &CancelToken::cancelledNow, this, [this] {
      stop({TransportFailureKind::cancelled, {}, token_->reason()});
    });
}

void ReplyWatch::enter(Phase phase) {
  if (phase < phase_) return;
  phase_ = phase;
  timer_.start(phase == Phase::sending ? limits_.sendTimeout : limits_.receiveTimeout);
}

void ReplyWatch::collect() {
  enter(Phase::receiving);
  body_ += reply_->readAll();
  if (limits_.receivedLimit > 0 && body_.size() > limits_.receivedLimit)
    stop({TransportFailureKind::unknown, limits_.tooLargeText, {}});
}

QByteArray ReplyWatch::takeBody() {
  if (!abort_) body_ += reply_->readAll();
  return std::exchange(body_, {});
}

void ReplyWatch::stop(Abort abort) {
  if (abort_ || reply_->isFinished()) return;
  abort_ = std::move(abort);
  timer_.stop();
  body_.clear();
  reply_->abort();
}
