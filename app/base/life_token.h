#pragma once

#include <memory>

// Lets the coroutines of an object that is not a QObject tell, after each wait, whether the
// object still lives: a coroutine takes `watch()` before its first wait and goes on only while
// the watch has not expired. Declare it as the owner's last member.
class LifeToken {
 public:
  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  std::weak_ptr<const void> watch() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// Whether the owner of a watched token is gone.
inline bool isGone(const std::weak_ptr<const void>& watch) { return watch.expired(); }
