#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

// Hands blocks from one thread to another in order; closing it lets the reader drain what is
// left and then see the end.
template <typename Block>
class BlockQueue {
 public:
  void push(Block block) {
    {
      std::lock_guard lock(mutex_);
      blocks_.push_back(std::move(block));
    }
    ready_.notify_one();
  }

  void close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_one();
  }

  // The next block; nothing once the queue is closed and empty.
  std::optional<Block> pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !blocks_.empty(); });
    if (blocks_.empty()) return std::nullopt;
    Block block = std::move(blocks_.front());
    blocks_.pop_front();
    return block;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Block> blocks_;
  bool closed_ = false;
};
