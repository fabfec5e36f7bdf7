#pragma once

#include <QObject>
#include <functional>

#include "controls/look.h"

class QWidget;

// One followLook registration: a child of its widget, so it ends with it.
class LookFollower : public QObject {
  Q_OBJECT

 public:
  LookFollower(QWidget& widget, std::function<void(const Look&)> apply);

  void apply();

 private:
  QWidget& widget_;
  std::function<void(const Look&)> apply_;
};
