#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The daily check-in of the check-in card: one request at a time, none once it succeeded; the
// day of a success is stored under the card's key.
class CheckInAction : public QObject {
  Q_OBJECT

 public:
  struct Services {
    // The panel's answer text, or a failure with the text to show.
    std::function<QCoro::Task<QString>()> dailyCheckIn;
    std::function<void(QString key, QString value)> storePreference;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  // "checkin_last_shown_date", with "_" and the e-mail when known.
  static QString keyFor(const std::optional<QString>& email);

  CheckInAction(QString key, Services services, QObject* parent = nullptr);

  bool busy() const { return busy_; }
  bool succeeded() const { return success_; }
  const std::optional<QString>& message() const { return message_; }

  QCoro::Task<> submit();

 signals:
  void changed();

 private:
  QString key_;
  Services services_;
  bool busy_ = false;
  bool success_ = false;
  std::optional<QString> message_;
};
