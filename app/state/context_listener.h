#pragma once

#include <QObject>

#include "state/subscription.h"

// Holds a listening until its context object is destroyed. It lives beside the container, so a
// context in another thread never reaches into the container from there.
class ContextListener : public QObject {
 public:
  ContextListener(QObject* context, QObject* owner) : QObject(owner) {
    connect(context, &QObject::destroyed, this, [this] {
      subscription_.reset();
      deleteLater();
    });
  }

  void hold(Subscription subscription) { subscription_ = std::move(subscription); }

 private:
  Subscription subscription_;
};
