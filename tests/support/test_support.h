#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

using namespace std::chrono_literals;

// Runs the event loop until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);

// Runs the event loop for the given time.
void spinFor(std::chrono::milliseconds duration);

// Runs a coroutine to its end on the event loop and returns its value.
template <typename T>
T await(QCoro::Task<T>&& task) {
  return QCoro::waitFor(std::move(task));
}

// Path of a file under tests/data.
QString testDataPath(const QString& name);

// Path of a file of the source tree.
QString sourcePath(const QString& name);
