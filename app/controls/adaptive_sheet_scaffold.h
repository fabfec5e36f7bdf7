#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "controls/sheet_drag.h"
#include "controls/ui_text.h"
#include "model/sheet_type.h"

class PageScaffold;
class PageTitleBar;

// The frame of a sheet's content, suited to the form it opened in: a page or side sheet gets a
// title bar over the body (a side sheet without actions gets one close button), a bottom sheet a
// drag handle, a title bar and the body on a surface with rounded top corners; dragged down by
// its handle (or its title), it closes as SheetDrag says.
class AdaptiveSheetScaffold : public QWidget {
  Q_OBJECT

 public:
  AdaptiveSheetScaffold(SheetType type, QWidget* body, UiText title, QList<QWidget*> actions = {},
                        QWidget* parent = nullptr);

  SheetType type() const { return type_; }
  // Floats at the lower right of the body in the page and side-sheet forms; a bottom sheet puts
  // it below the body. The scaffold takes it over.
  void setFloatingActionButton(QWidget* button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const SheetType type_;
  QWidget* body_;
  SheetDrag drag_;
  bool pressed_ = false;
  bool dragging_ = false;
  double pressY_ = 0;
  qint64 pressMs_ = 0;
  PageScaffold* scaffold_ = nullptr;
};
