#pragma once

#include <QTabBar>

// A tab bar whose tab labels are drawn through the emoji painter, so names with emoji (flags in
// group names) show in the emoji font: the selected tab in the primary colour, the others in
// on-surface-variant, as the app's style sheet draws tab labels.
class EmojiTabBar : public QTabBar {
  Q_OBJECT

 public:
  using QTabBar::QTabBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
