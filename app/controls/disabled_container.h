#pragma once

#include <QWidget>

// Shows its child greyed out while disabled. The child stays the same widget, so it keeps its
// state; input is not blocked (the caller does that).
class DisabledContainer : public QWidget {
  Q_OBJECT

 public:
  DisabledContainer(QWidget* child, bool disabled, QWidget* parent = nullptr);

  void setDisabledLook(bool disabled);
  bool disabledLook() const { return disabled_; }
  QWidget* child() const { return child_; }

 private:
  QWidget* child_;
  bool disabled_ = false;
};
