#pragma once

#include <QObject>
#include <QString>

// Ends every request it is attached to as cancelled once cancel() runs.
class CancelToken : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void cancel(const QString& reason);
  bool isCancelled() const { return cancelled_; }
  QString reason() const { return reason_; }

 signals:
  void cancelledNow();

 private:
  bool cancelled_ = false;
  QString reason_;
};
