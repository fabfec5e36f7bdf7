#include "test_support.h"

#include <QCoreApplication>
#include <QThread>

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void spinFor(std::chrono::milliseconds duration) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < duration.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

QString testDataPath(const QString& name) {
  return QStringLiteral(QUORVANE_TEST_DATA_DIR "/") + name;
}

QString sourcePath(const QString& name) { return QStringLiteral(QUORVANE_SOURCE_DIR "/") + name; }
