#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "base/json.h"

// Frees parts of a large map on the thread pool while the caller goes on with the rest: the
// items of a list, once nothing reads them any more, and at last what is left of the map, in the
// order they were handed over. What it was given may still be freed after it went; the pool's
// end waits for that.
class SubtreeFreer {
 public:
  SubtreeFreer();
  SubtreeFreer(const SubtreeFreer&) = delete;
  SubtreeFreer& operator=(const SubtreeFreer&) = delete;

  // The items [from, to) of the list become null; the list's storage stays where it is, so the
  // map that holds it (or the list itself, moved) must be handed over later with free().
  void freeItems(Json::array_t& items, size_t from, size_t to);
  void free(Json value);

 private:
  struct Work {
    // The list's own storage, which moving the list or its map leaves in place.
    Json::array_t* items = nullptr;
    size_t from = 0;
    size_t to = 0;
    Json value;
  };
  struct Queue {
    std::mutex mutex;
    std::deque<Work> work;
    bool draining = false;
  };

  void hand(Work work);
  static void drain(const std::shared_ptr<Queue>& queue);

  std::shared_ptr<Queue> queue_;
};
