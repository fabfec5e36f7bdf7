#pragma once

#include <QHash>
#include <QString>

// Whether a provider keeps its value while nothing listens to it.
enum class Keep { released, kept };

// Identity of a provider in the container: its descriptor and, for a family member, the text
// form of its argument (equal arguments give equal texts).
struct ProviderKey {
  const void* provider = nullptr;
  QString argument;

  bool operator==(const ProviderKey&) const = default;
};

inline size_t qHash(const ProviderKey& key, size_t seed = 0) {
  return qHashMulti(seed, quintptr(key.provider), key.argument);
}
