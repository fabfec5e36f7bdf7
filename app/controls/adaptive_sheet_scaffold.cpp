/*
 * Builds a sheet's frame for one of three forms and lets the bottom form be dragged. The
 * constructor settles the form for good: a bottom sheet stacks its parts in its own layout, while
 * the others hand bar and body to a PageScaffold, so a null scaffold_ marks a bottom sheet later
 * on. Dragging runs from press through move to release, with SheetDrag turning pointer positions
 * into an offset and a release result that go to the enclosing OverlayRoute, which moves the
 * sheet.
 */
#include "controls/adaptive_sheet_scaffold.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/page_scaffold.h"
#include "controls/page_title_bar.h"
#include "controls/theme.h"

namespace {

constexpr qreal bottomSheetRadius = 28;
constexpr QSize handleSize(32, 4);
constexpr int handleTop = 16;

QWidget* closeButton() {
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("sheetClose"));
  bindAccessibleName(*button, &AppMessages::close);
  bindToolTip(*button, &AppMessages::close);
  button->setAutoRaise(true);
  button->setIconSize(MaterialIcon::barButtonIconSize);
  bindIcon(*button, MaterialIcon::close, &ColorScheme::onSurface);
  QObject::connect(button, &QToolButton::clicked, button, [button] { OverlayRoute::back(button); });
  return button;
}

// The bar is small; the whole strip it sits in is the grip.
class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheetDragHandle"));
    // 16 above the bar plus its 4 of height makes a strip 20 high, with the bar flush at the
    // bottom.
    setFixedHeight(handleTop + handleSize.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant));
    // Centres the bar across the strip: at a width of 400 it starts at x = (400 - 32) / 2 = 184.
    const QPointF corner((width() - handleSize.width()) / 2.0, handleTop);
    painter.drawRoundedRect(QRectF(corner, QSizeF(handleSize)), 2, 2);
  }
};

}  // namespace

AdaptiveSheetScaffold::AdaptiveSheetScaffold(SheetType type, QWidget* body, UiText title,
                                             QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent), type_(type), body_(body) {
  // Read before the close button is appended below. Taken afterwards, it would count that button
  // as an action and give the side sheet a back button as well.
  const bool withActions = !actions.isEmpty();
  if (type == SheetType::sideSheet && !withActions) actions.append(closeButton());
  // A page has a back button whatever its actions; a side sheet has one only when the caller's
  // actions took the place of the close button.
  const bool showsBack = type == SheetType::page || (type == SheetType::sideSheet && withActions);
  auto* bar = new PageTitleBar(std::move(title), showsBack, this);
  bar->setActions(actions);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (type == SheetType::bottomSheet) {
    bar->setTitleCentred(!withActions);
    bar->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(new DragHandle(this));
    layout->addWidget(bar);
    layout->addWidget(body, 1);
    // Leaves scaffold_ null, which setFloatingActionButton relies on to tell this form from the
    // others.
    return;
  }
  // The page and side-sheet forms are a page frame with this bar as its title bar.
  scaffold_ = new PageScaffold(UiText::fixed(QString()), body, false, this);
  scaffold_->setAppBar(bar);
  layout->addWidget(scaffold_);
}

void AdaptiveSheetScaffold::setFloatingActionButton(QWidget* button) {
  if (scaffold_) {
    scaffold_->setFloatingActionButton(button);
    return;
  }
  // A bottom sheet sizes to its content: the button closes the sheet at its lower right.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 8, 16, 16);
  row->addStretch();
  row->addWidget(button);
  // The cast holds because the constructor installs a QVBoxLayout in every form. The row lands
  // after the body, as the last item.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AdaptiveSheetScaffold::mousePressEvent(QMouseEvent* event) {
  // The handle, the title and the gaps above the body are the sheet's grip.
  const bool onGrip = type_ == SheetType::bottomSheet && event->button() == Qt::LeftButton &&
                      event->position().y() < body_->geometry().top();
  // Other presses take the default path, and pressed_ stays false, so the moves and the release
  // that follow are passed on too.
  if (!onGrip) return QWidget::mousePressEvent(event);
  pressed_ = true;
  dragging_ = false;
  // Global coordinates, because the sheet itself moves during the drag: a position local to it
  // would shift along with it.
  pressY_ = event->globalPosition().y();
  pressMs_ = qint64(event->timestamp());
  event->accept();
}

void AdaptiveSheetScaffold::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseMoveEvent(event);
  event->accept();
  OverlayRoute* route = OverlayRoute::enclosing(this);
  const double y = event->globalPosition().y();
  if (!dragging_) {
    // A press that hardly moves stays a press.
    if (std::abs(y - pressY_) < QApplication::startDragDistance() || !route) return;
    dragging_ = true;
    // Starts from the press, not from this move, so the distance and time spent reaching the drag
    // threshold are part of the drag.
    drag_.begin(height(), pressY_, pressMs_);
  }
  drag_.moveTo(y, qint64(event->timestamp()));
  route->setSheetOffset(drag_.offset());
}

void AdaptiveSheetScaffold::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseReleaseEvent(event);
  event->accept();
  pressed_ = false;
  // A press that never became a drag has not shifted the sheet, so there is nothing to release.
  if (!dragging_) return;
  dragging_ = false;
  if (OverlayRoute* route = OverlayRoute::enclosing(this))
    route->releaseSheet(drag_.release(qint64(event->timestamp())));
}

void AdaptiveSheetScaffold::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor surface = QColor::fromRgba(themeSchemeOf(*this).surface);
  if (type_ != SheetType::bottomSheet) {
    painter.fillRect(rect(), surface);
    return;
  }
  QPainterPath path;
  const QRectF area(rect());
  path.addRoundedRect(area, bottomSheetRadius, bottomSheetRadius);
  // The rounded rectangle rounds all four corners; this one, from 28 down, squares the lower two.
  // The two overlap, so the winding rule is needed: the default odd-even rule would leave the
  // overlap unpainted.
  path.addRect(area.adjusted(0, bottomSheetRadius, 0, 0));
  path.setFillRule(Qt::WindingFill);
  painter.fillPath(path, surface);
}
