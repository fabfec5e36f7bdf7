/*
 * Turns a left-button drag on the panel into changes of its SheetExtent and asks the enclosing
 * route to place itself after each step. The press starts the drag, moves pass on vertical steps,
 * and the release either places the sheet once more or sends a back request. Moves and releases
 * outside such a drag go to QWidget.
 */
#include "controls/draggable_sheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/overlay_route.h"
#include "controls/theme.h"

namespace {

constexpr QSize handleSize(40, 5);
constexpr int handleMargin = 10;

class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheetDragHandle"));
    // The widget is taller than the painted bar, 5 + 2 * 10 = 25 pixels, which gives the pointer
    // more to grab.
    setFixedSize(handleSize.width(), handleSize.height() + 2 * handleMargin);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor color = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
    color.setAlphaF(0.4F);
    painter.setBrush(color);
    const qreal radius = handleSize.height() / 2.0;
    painter.drawRoundedRect(QRectF(QPointF(0, handleMargin), QSizeF(handleSize)), radius, radius);
  }
};

}  // namespace

DraggableSheet::DraggableSheet(QWidget* body, SheetExtent extent, QWidget* parent)
    : QWidget(parent), body_(body), extent_(extent) {
  setObjectName(QStringLiteral("draggableSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);
  column->addWidget(body, 1);
}

void DraggableSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  lastPosition_ = event->globalPosition();
  event->accept();
}

void DraggableSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  OverlayRoute* route = OverlayRoute::enclosing(this);
  // Global coordinates are needed because the sheet itself moves under the pointer during the
  // drag. Each step counts from the previous event, so lastPosition_ must be updated every time.
  const double dy = event->globalPosition().y() - lastPosition_.y();
  lastPosition_ = event->globalPosition();
  extent_.dragBy(dy, route ? route->height() : 0);
  if (route) route->place();
  event->accept();
}

void DraggableSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  event->accept();
  OverlayRoute* route = OverlayRoute::enclosing(this);
  // A true result means the sheet is to close, so it is not placed again.
  if (extent_.release()) {
    if (route) OverlayRoute::back(this);
    return;
  }
  if (route) route->place();
}
