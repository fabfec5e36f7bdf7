#pragma once

#include <QPoint>
#include <QWidget>

#include "controls/sheet_extent.h"

// The panel of a modal bottom sheet that the user drags up and down: a drag handle over the
// body. A press that no control inside takes (the handle, a title, a gap) starts the drag; a
// release below the minimum extent closes the sheet.
class DraggableSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal cornerRadius = 24;

  DraggableSheet(QWidget* body, SheetExtent extent, QWidget* parent = nullptr);

  const SheetExtent& extent() const { return extent_; }
  QWidget* body() const { return body_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* body_;
  SheetExtent extent_;
  bool dragging_ = false;
  QPointF lastPosition_;
};
