#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "base/log.h"

// Carries appLog: prints every app line and, once a sink is attached (when the app controller
// has started), hands it to the in-app log list as well. Lines from other threads reach the
// sink on the logger's own thread.
class AppLogger : public QObject {
  Q_OBJECT

 public:
  using Sink = std::function<void(const Log&)>;

  static AppLogger& instance();

  void log(const QString& text, LogLevel level = LogLevel::info);
  void attach(Sink sink);
  void detach();
  bool isAttached() const { return static_cast<bool>(sink_); }

 private:
  AppLogger() = default;
  void deliver(const Log& entry);

  Sink sink_;
};

// The app's one log function: masks the text, prefixes "[APP] ", prints it and, when attached,
// adds it to the in-app list. Never fails for its caller.
void appLog(const QString& text, LogLevel level = LogLevel::info);
