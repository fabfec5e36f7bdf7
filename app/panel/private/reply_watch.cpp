/*
 * Steers one network reply through its signals. One restartable timer guards the current phase, a
 * second runs once for the whole request, and the phase moves from connecting through sending to
 * receiving as signals arrive. Time-outs, size limits, refused redirects and cancellation all end
 * in stop(), which records the reason and aborts the reply; abort() then tells that reason, and
 * takeBody() hands over what was collected.
 */
#include "panel/private/reply_watch.h"

#include "panel/http_client.h"

ReplyWatch::ReplyWatch(QNetworkReply* reply, ReplyLimits limits, std::shared_ptr<CancelToken> token)
    : QObject(reply),
      reply_(reply),
      limits_(limits),
      token_(std::move(token)),
      address_(reply->request().url()) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    switch (phase_) {
      case Phase::connecting:
        return timeOut(QStringLiteral("The connection timed out"));
      case Phase::sending:
        return timeOut(QStringLiteral("Sending the request timed out"));
      case Phase::receiving:
        return timeOut(QStringLiteral("Receiving the answer timed out"));
    }
  });
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    timeOut(QStringLiteral("The request took longer than %1 s")
                .arg(double(limits_.overallTimeout.count()) / 1000.0));
  });
  deadline_.start(limits_.overallTimeout);
  timer_.start(limits_.connectTimeout);
  // Only the first bytes sent start this phase; later progress does not restart the timer, so
  // sendTimeout covers the upload as a whole.
  connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
    if (sent > 0 && phase_ == Phase::connecting) enter(Phase::sending);
  });
  connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::receiving); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    enter(Phase::receiving);
    bool parsed = false;
    const qint64 declared = reply_->rawHeader("content-length").trimmed().toLongLong(&parsed);
    // A missing or unreadable length leaves the check to collect(), and a limit of 0 turns it off.
    // With a limit of 100, a declared 101 stops and 100 passes.
    if (parsed && limits_.declaredLimit > 0 && declared > limits_.declaredLimit)
      stop({TransportFailureKind::unknown, tooLargeText(), {}});
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] { collect(); });
  connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& url) {
    // Loopback http is allowed as a start, never as a step down from https, which would hand
    // the request and its token to whatever listens there in clear.
    const bool downgrade = address_.scheme().toLower() == QLatin1String("https") &&
                           url.scheme().toLower() != QLatin1String("https");
    if (downgrade)
      return stop({TransportFailureKind::badResponse,
                   {},
                   QStringLiteral("Refused a redirect from https to plain http")});
    if (!isAllowedUrl(url))
      return stop({TransportFailureKind::badResponse,
                   {},
                   QStringLiteral("Refused a redirect to an address that is not https")});
    // The next hop is judged against this one: after a step from http to https, a further step to
    // http is refused.
    address_ = url;
    emit reply_->redirectAllowed();
  });
  connect(reply, &QNetworkReply::finished, this, [this] {
    timer_.stop();
    deadline_.stop();
  });
  if (token_)
    connect(token_.get(), &CancelToken::cancelledNow, this, [this] {
      stop({TransportFailureKind::cancelled, {}, token_->reason()});
    });
}

QString ReplyWatch::tooLargeText() const {
  return limits_.tooLargeText ? limits_.tooLargeText() : QString();
}

void ReplyWatch::timeOut(const QString& message) {
  switch (phase_) {
    case Phase::connecting:
      return stop({TransportFailureKind::connectionTimeout, {}, message});
    case Phase::sending:
      return stop({TransportFailureKind::sendTimeout, {}, message});
    case Phase::receiving:
      return stop({TransportFailureKind::receiveTimeout, {}, message});
  }
}

// The phase never goes back, but entering it again restarts the timer: with a 30 s receiveTimeout,
// chunks 20 s apart can go on until the deadline.
void ReplyWatch::enter(Phase phase) {
  if (phase < phase_) return;
  phase_ = phase;
  timer_.start(phase == Phase::sending ? limits_.sendTimeout : limits_.receiveTimeout);
}

void ReplyWatch::collect() {
  enter(Phase::receiving);
  body_ += reply_->readAll();
  if (limits_.receivedLimit > 0 && body_.size() > limits_.receivedLimit)
    stop({TransportFailureKind::unknown, tooLargeText(), {}});
}

QByteArray ReplyWatch::takeBody() {
  // After a stop the body is left empty, so an aborted reply yields no partial data.
  if (!abort_) body_ += reply_->readAll();
  return std::exchange(body_, {});
}

void ReplyWatch::stop(Abort abort) {
  // The first reason wins, and a reply already finished keeps its result.
  if (abort_ || reply_->isFinished()) return;
  // Set before the reply's abort(), which emits finished(): a handler of that signal must already
  // find the reason here.
  abort_ = std::move(abort);
  timer_.stop();
  deadline_.stop();
  body_.clear();
  reply_->abort();
}
