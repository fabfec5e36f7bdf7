#pragma once

#include "pages/proxy/card_status.h"

// The side of the dashboard's subscription card that its update button acts on.
class NodeSubscriptionCard {
 public:
  virtual ~NodeSubscriptionCard() = default;

  virtual bool isShown() const = 0;
  virtual void setStatus(const CardStatus& status) = 0;
};
