/*
 * Each line is masked and printed on the caller's thread, then passed to the sink on the logger's
 * own thread, directly or through a queued call.
 */
#include "base/app_logger.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "base/log_masking.h"

AppLogger& AppLogger::instance() {
  // Created on first use and never freed: it must outlive every object that logs.
  static AppLogger* logger = [] {
    auto* created = new AppLogger;
    // The first log call may come from a worker thread; queued deliveries need the application
    // thread's event loop, not the worker's.
    if (QCoreApplication* app = QCoreApplication::instance()) created->moveToThread(app->thread());
    return created;
  }();
  return *logger;
}

void AppLogger::log(const QString& text, LogLevel level) {
  QString line = text.contains(QLatin1String("http")) ? maskUrls(text) : text;
  line = QStringLiteral("[APP] ") + maskLogText(line);

  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fflush(stdout);

  Log entry{level, line, logTimestampNow()};
  if (QThread::currentThread() == thread())
    deliver(entry);
  else
    QMetaObject::invokeMethod(this, [this, entry] { deliver(entry); }, Qt::QueuedConnection);
}

void AppLogger::deliver(const Log& entry) {
  // Checked at delivery, so a line delivered after detach has been printed but reaches no sink.
  if (sink_) sink_(entry);
}

void AppLogger::attach(Sink sink) { sink_ = std::move(sink); }

void AppLogger::detach() { sink_ = nullptr; }

void appLog(const QString& text, LogLevel level) { AppLogger::instance().log(text, level); }
