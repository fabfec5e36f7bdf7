#pragma once

#include <QObject>

#include "state/provider_container.h"

// A provider's changes as a signal, for code that prefers connect. It listens for as long as it
// lives, usually as a child of the object that uses it; readers take the value from the container.
class ProviderSignal : public QObject {
  Q_OBJECT

 public:
  template <typename P>
  ProviderSignal(ProviderContainer& container, const P& provider, QObject* parent)
      : QObject(parent),
        subscription_(
            container.listen(provider, [this](const auto&, const auto&) { emit changed(); })) {}

 signals:
  void changed();

 private:
  Subscription subscription_;
};
