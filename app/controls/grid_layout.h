#pragma once

#include <QLayout>
#include <QList>

#include "controls/grid_cell.h"
#include "controls/grid_placement.h"

// A layout of tiles in a fixed number of equal columns (GridPlacement); its height follows its
// width. Widgets added without a cell span one column at their own height.
class GridLayout : public QLayout {
  Q_OBJECT

 public:
  GridLayout(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing,
             QWidget* parent = nullptr);
  ~GridLayout() override;

  void addCell(QWidget* tile, const GridCell& cell);
  // A changed span lays the grid out again; an equal one does not.
  void setCell(QWidget* tile, const GridCell& cell);
  void setCounts(int crossAxisCount, double mainAxisSpacing, double crossAxisSpacing);

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    GridCell cell;
  };
  GridPlacement::Result placeAt(int width) const;

  QList<Entry> items_;
  int crossAxisCount_;
  double mainAxisSpacing_;
  double crossAxisSpacing_;
};
