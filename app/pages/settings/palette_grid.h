#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "model/color_scheme.h"

// The theme colour cells, painted in one widget: a cell per scheme (the system palette's first,
// then the palette's), then, outside delete mode, the add cell. A pressed cell shrinks slightly
// (the press feedback); a tap reports the cell, a long press asks to mark it, and the marked
// cell's delete button reports itself. Columns follow the
// width: max(3, ceil(width / 96)), 16 apart.
class PressScaleAnimation;

class PaletteGrid : public QWidget {
  Q_OBJECT

 public:
  struct Cells {
    QList<ColorScheme> schemes;
    int selected = -1;
    std::optional<int> marked;
    bool showsAdd = true;
  };

  explicit PaletteGrid(QWidget* parent = nullptr);

  void setCells(Cells cells);
  const Cells& cells() const { return cells_; }
  int cellCount() const { return cells_.schemes.size() + (cells_.showsAdd ? 1 : 0); }
  // The cell's square, and the delete button's on the marked cell.
  QRect cellRect(int index) const;
  QRect deleteButtonRect(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 signals:
  void tapped(int index);
  void longPressed(int index);
  void deleteTapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columns(int width) const;
  int cellSide(int width) const;
  int cellAt(QPoint point) const;
  void paintSwatch(QPainter& painter, const QRectF& cell, const ColorScheme& scheme,
                   bool selected) const;

  Cells cells_;
  int pressed_ = -1;
  PressScaleAnimation* press_;
};
