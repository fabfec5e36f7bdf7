#pragma once

#include <QList>
#include <concepts>
#include <optional>
#include <type_traits>

#include "base/record.h"
#include "state/provider_key.h"

// Whether qv::hashValue gives a hash that agrees with qv::valueEqual for the type.
template <typename A>
inline constexpr bool hasValueHash = std::is_arithmetic_v<A> || std::is_enum_v<A> ||
                                     requires(const A& a) {
  { qHash(a) } -> std::convertible_to<size_t>;
};
template <typename T>
inline constexpr bool hasValueHash<std::optional<T>> = hasValueHash<T>;
template <typename T>
inline constexpr bool hasValueHash<QList<T>> = hasValueHash<T>;

// A family tells its members apart by the value of their argument, so the argument needs value
// equality and a hash that agrees with it.
template <typename A>
concept FamilyArgument = std::equality_comparable<A> && hasValueHash<A>;

template <FamilyArgument A>
class FamilyArgumentValue final : public ProviderArgument {
 public:
  explicit FamilyArgumentValue(A value) : value_(std::move(value)), hash_(qv::hashValue(value_)) {}

  const A& value() const { return value_; }
  bool equals(const ProviderArgument& other) const override {
    return qv::valueEqual(value_, static_cast<const FamilyArgumentValue&>(other).value_);
  }
  size_t hash() const override { return hash_; }

 private:
  A value_;
  size_t hash_;
};
