#pragma once

#include <QObject>

#include "state/subscription.h"

// Ends a listening together with the object it is a child of.
class SubscriptionOwner : public QObject {
 public:
  SubscriptionOwner(Subscription subscription, QObject* parent)
      : QObject(parent), subscription_(std::move(subscription)) {}

 private:
  Subscription subscription_;
};
