#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>

#include "base/settle_signal.h"

// Follows one credential-service prompt to its end; the end is kept, so it may come before anyone
// waits for it. A service that leaves the bus or changes hands while the prompt is open ends it
// as dismissed: its prompt can no longer complete. Free it with deleteLater(): its waiters resume
// from inside its own slots.
class SecretPromptWatcher : public QObject {
  Q_OBJECT

 public:
  SecretPromptWatcher(QDBusConnection bus, const QDBusObjectPath& prompt);
  ~SecretPromptWatcher() override;

  bool listening() const { return listening_; }
  SettleSignal& ended() { return ended_; }
  bool dismissed() const { return dismissed_; }
  const QDBusVariant& result() const { return result_; }

 private slots:
  void onCompleted(bool dismissed, const QDBusVariant& result);

 private:
  void end(bool dismissed, const QDBusVariant& result);

  QDBusConnection bus_;
  QString path_;
  QDBusServiceWatcher owner_;
  bool listening_ = false;
  bool dismissed_ = false;
  QDBusVariant result_;
  SettleSignal ended_;
};
