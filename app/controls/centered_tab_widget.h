#pragma once

#include <QTabBar>
#include <QTabWidget>

// A tab bar that draws each tab's icon right beside its label, the two centred together in the
// tab, where the style puts the icon at the tab's left edge and centres the label alone.
class CenteredTabBar : public QTabBar {
  Q_OBJECT

 public:
  using QTabBar::QTabBar;

  static constexpr int iconGap = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A tab widget over a CenteredTabBar.
class CenteredTabWidget : public QTabWidget {
  Q_OBJECT

 public:
  explicit CenteredTabWidget(QWidget* parent = nullptr);
};
