#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// Runs the registered benchmarks inside a Qt application, for code that needs an event loop.
inline int runQtBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
