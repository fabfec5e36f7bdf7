#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

// Prints the mean and the longest of timed slices (nanoseconds) in milliseconds.
inline void reportSlices(const char* what, const std::vector<qint64>& slices) {
  const auto millis = [](qint64 nanos) { return double(nanos) / 1e6; };
  const qint64 longest = *std::max_element(slices.begin(), slices.end());
  const double mean =
      millis(std::accumulate(slices.begin(), slices.end(), qint64(0))) / double(slices.size());
  std::printf("%-44s mean %7.3f ms  longest %7.3f ms  (%zu slices)\n", what, mean, millis(longest),
              slices.size());
}
