#include "core/private/subtree_freer.h"

#include <QThreadPool>

namespace {

// Leaves first, by hand: the JSON type's own destructor moves every container's children to a
// stack of its own first (it never recurses), which takes a third longer on a large map. The
// depth is bounded by the reader of the profile's configuration.
void freeTree(Json& value) {
  if (value.is_object()) {
    Json::object_t& entries = value.get_ref<Json::object_t&>();
    for (auto& entry : entries) freeTree(entry.second);
    entries.clear();
  } else if (value.is_array()) {
    Json::array_t& items = value.get_ref<Json::array_t&>();
    for (Json& item : items) freeTree(item);
    items.clear();
  }
  value = nullptr;
}

}  // namespace

SubtreeFreer::SubtreeFreer() : queue_(std::make_shared<Queue>()) {}

void SubtreeFreer::freeItems(Json::array_t& items, size_t from, size_t to) {
  hand(Work{&items, from, to, Json()});
}

void SubtreeFreer::free(Json value) { hand(Work{nullptr, 0, 0, std::move(value)}); }

void SubtreeFreer::hand(Work work) {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->work.push_back(std::move(work));
    if (queue_->draining) return;
    queue_->draining = true;
  }
  // One task at a time takes the work in order.
  QThreadPool::globalInstance()->start([queue = queue_] { drain(queue); });
}

void SubtreeFreer::drain(const std::shared_ptr<Queue>& queue) {
  std::unique_lock lock(queue->mutex);
  while (!queue->work.empty()) {
    Work next = std::move(queue->work.front());
    queue->work.pop_front();
    lock.unlock();
    if (next.items)
      for (size_t i = next.from; i < next.to; ++i) freeTree((*next.items)[i]);
    freeTree(next.value);
    lock.lock();
  }
  queue->draining = false;
}
