#pragma once

#include <QTabBar>
#include <QTabWidget>

// A tab bar that draws each tab's icon right beside its label, the two centred together in the
// tab, where the style puts the icon at the tab's left edge and centres the label alone. When
// the labels do not fit side by side the tabs share the bar's width and a label wraps onto a
// second line, so the bar is never wider than its place and never scrolls.
class CenteredTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit CenteredTabBar(QWidget* parent = nullptr);

  static constexpr int iconGap = 6;
  static constexpr int maxLabelLines = 2;

  // The label of the tab as drawn, one line per element.
  QStringList labelLines(int index) const;

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Whether the tabs at their own widths are wider than the bar.
  bool squeezed() const;
  // The room of the tab's label at a tab width.
  int labelRoom(int index, int tabWidth) const;
  QStringList linesAt(int index, int tabWidth) const;

  QList<int> shownLines_;
};

// A tab widget over a CenteredTabBar.
class CenteredTabWidget : public QTabWidget {
  Q_OBJECT

 public:
  explicit CenteredTabWidget(QWidget* parent = nullptr);
};
