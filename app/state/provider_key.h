#pragma once

#include <QHash>
#include <memory>

// Whether a provider keeps its value while nothing listens to it.
enum class Keep { released, kept };

// The argument of a family member, compared and hashed by its value.
class ProviderArgument {
 public:
  virtual ~ProviderArgument() = default;
  // Only called for arguments of one family, which share their type.
  virtual bool equals(const ProviderArgument& other) const = 0;
  virtual size_t hash() const = 0;
};

// Identity of a provider in the container: its descriptor and, for a family member, its argument.
struct ProviderKey {
  const void* provider = nullptr;
  std::shared_ptr<const ProviderArgument> argument;

  bool operator==(const ProviderKey& other) const {
    if (provider != other.provider) return false;
    if (argument == other.argument) return true;
    return argument && other.argument && argument->equals(*other.argument);
  }
};

inline size_t qHash(const ProviderKey& key, size_t seed = 0) {
  return qHashMulti(seed, quintptr(key.provider), key.argument ? key.argument->hash() : 0);
}
