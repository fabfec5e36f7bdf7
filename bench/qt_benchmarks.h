#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <functional>

// Runs the registered benchmarks inside a Qt application, for code that needs an event loop;
// beforeExit runs while the application still exists.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeExit) beforeExit();
  return 0;
}
