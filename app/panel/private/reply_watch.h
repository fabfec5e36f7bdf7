#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "panel/cancel_token.h"
#include "panel/transport_failure.h"

struct ReplyLimits {
  std::chrono::milliseconds connectTimeout;
  std::chrono::milliseconds sendTimeout;
  std::chrono::milliseconds receiveTimeout;
  std::chrono::milliseconds overallTimeout;
  qint64 declaredLimit;
  qint64 receivedLimit;
  std::function<QString()> tooLargeText;
};

// Watches one reply: runs its stall time-outs and its deadline, collects its body within the size
// limits, follows only allowed redirects and aborts it on cancellation. Child of the reply.
class ReplyWatch : public QObject {
  Q_OBJECT

 public:
  ReplyWatch(QNetworkReply* reply, ReplyLimits limits, std::shared_ptr<CancelToken> token);

  struct Abort {
    TransportFailureKind kind;
    std::optional<QString> error;
    std::optional<QString> message;
  };

  const std::optional<Abort>& abort() const { return abort_; }
  bool startedSending() const { return phase_ != Phase::connecting; }
  QByteArray takeBody();

 private:
  enum class Phase { connecting, sending, receiving };

  void enter(Phase phase);
  // Ends the reply with the time-out of the phase it is in.
  void timeOut(const QString& message);
  void collect();
  void stop(Abort abort);
  QString tooLargeText() const;

  QNetworkReply* reply_;
  ReplyLimits limits_;
  std::shared_ptr<CancelToken> token_;
  QUrl address_;  // where the request is now, after the redirects followed
  QTimer timer_;
  QTimer deadline_;
  Phase phase_ = Phase::connecting;
  QByteArray body_;
  std::optional<Abort> abort_;
};
