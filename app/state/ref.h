#pragma once

#include <type_traits>
#include <utility>

class ProviderContainer;

namespace state_detail {
class CellBase;
class Dependencies;
}  // namespace state_detail

// What a derived computation uses to reach its inputs: watch (recompute on change), watch a
// projection (recompute only when the projected value changes), or read once.
class Ref {
 public:
  Ref(ProviderContainer& container, state_detail::Dependencies& dependencies,
      state_detail::CellBase& dependent)
      : container_(container), dependencies_(dependencies), dependent_(dependent) {}

  template <typename P>
  typename P::Value watch(const P& provider);

  template <typename P, typename F>
  auto watch(const P& provider, F projection)
      -> std::decay_t<decltype(projection(std::declval<typename P::Value>()))>;

  template <typename P>
  typename P::Value read(const P& provider);

  ProviderContainer& container() const { return container_; }

 private:
  ProviderContainer& container_;
  state_detail::Dependencies& dependencies_;
  state_detail::CellBase& dependent_;
};
