#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
#include <type_traits>
#include <vector>

// Runs work(from, to) over [0, count) in up to four slices at once, the first on the calling
// thread, and returns the slices' results in order; one slice below `sliceFrom` items. An
// exception of any slice reaches the caller once every slice has ended.
template <typename Work>
auto mapSlices(size_t count, size_t sliceFrom, Work work)
    -> std::vector<std::invoke_result_t<Work&, size_t, size_t>> {
  using Result = std::invoke_result_t<Work&, size_t, size_t>;
  const size_t threads =
      count < sliceFrom ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  const size_t slice = std::max<size_t>((count + threads - 1) / threads, 1);
  std::vector<std::future<Result>> others;
  for (size_t from = slice; from < count; from += slice)
    others.push_back(std::async(std::launch::async, [&work, from, slice, count] {
      return work(from, std::min(from + slice, count));
    }));
  std::vector<Result> results;
  results.reserve(others.size() + 1);
  results.push_back(work(0, std::min(slice, count)));
  for (auto& other : others) results.push_back(other.get());
  return results;
}
