#pragma once

#include <QAbstractItemView>
#include <QTimer>

// A grid of equal cells for a list model: a fixed number of columns filling the width, cells of
// one height, 8 between rows and columns, padding 16 round and 96 below. Only the visible cells
// are painted, and a change of the whole model is one repaint.
class ProxyGridView : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit ProxyGridView(QWidget* parent = nullptr);

  void setGrid(int columns, int cellHeight);
  int columns() const { return columns_; }
  int cellHeight() const { return cellHeight_; }
  // The height of all rows with the padding.
  int contentHeight() const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void reset() override;

 protected:
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The cards' delay boxes start again from what they show.
  void forgetShownDelays();
  QRect cellRect(int row) const;
  int cellWidth() const;
  int rowCount() const;

  int columns_ = 2;
  int cellHeight_ = 60;
  QTimer progressTick_;
};
