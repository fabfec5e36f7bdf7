#pragma once

#include <QHash>
#include <memory>
#include <optional>

#include "model/delay_key.h"
#include "state/notifier.h"

// The live per-result notifiers of one delay map, by key, so that a new result reaches only the
// one watching it instead of a projection per watcher.
class DelayEntries {
 public:
  // Keeps a notifier listed while it lives; it may outlive the list.
  class Attachment {
   public:
    Attachment() = default;
    Attachment(std::weak_ptr<DelayEntries> entries, DelayKey key)
        : entries_(std::move(entries)), key_(std::move(key)) {}
    Attachment(Attachment&& other) noexcept = default;
    Attachment& operator=(Attachment&& other) noexcept {
      release();
      entries_ = std::move(other.entries_);
      key_ = std::move(other.key_);
      return *this;
    }
    ~Attachment() { release(); }

   private:
    void release() {
      if (const auto entries = entries_.lock()) entries->notifiers_.remove(key_);
      entries_.reset();
    }

    std::weak_ptr<DelayEntries> entries_;
    DelayKey key_;
  };

  static Attachment attach(const std::shared_ptr<DelayEntries>& entries, const DelayKey& key,
                           Notifier<std::optional<int>>* notifier) {
    entries->notifiers_.insert(key, notifier);
    return Attachment(entries, key);
  }

  void publish(const DelayKey& key, const std::optional<int>& value) const {
    if (Notifier<std::optional<int>>* notifier = notifiers_.value(key)) notifier->setState(value);
  }

  template <typename F>
  void forEach(F visit) const {
    for (auto it = notifiers_.cbegin(); it != notifiers_.cend(); ++it) visit(it.key(), *it.value());
  }

 private:
  QHash<DelayKey, Notifier<std::optional<int>>*> notifiers_;
};
