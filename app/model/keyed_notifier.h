#pragma once

#include "state/notifier.h"

// The notifier of a family member: it keeps the member's argument.
template <typename A, typename T>
class KeyedNotifier : public Notifier<T> {
 public:
  explicit KeyedNotifier(A key) : key_(std::move(key)) {}
  const A& key() const { return key_; }

 private:
  A key_;
};
