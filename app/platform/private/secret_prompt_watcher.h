#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>

// Listens for the end of one credential-service prompt; the end is kept, so it may come before
// anyone waits for it.
class SecretPromptWatcher : public QObject {
  Q_OBJECT

 public:
  SecretPromptWatcher(QDBusConnection bus, const QDBusObjectPath& prompt);
  ~SecretPromptWatcher() override;

  bool listening() const { return listening_; }
  bool done() const { return done_; }
  bool dismissed() const { return dismissed_; }
  const QDBusVariant& result() const { return result_; }

 signals:
  void completed();

 private slots:
  void onCompleted(bool dismissed, const QDBusVariant& result);

 private:
  QDBusConnection bus_;
  QString path_;
  bool listening_ = false;
  bool done_ = false;
  bool dismissed_ = false;
  QDBusVariant result_;
};
