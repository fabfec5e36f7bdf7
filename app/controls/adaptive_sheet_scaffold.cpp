#include "controls/adaptive_sheet_scaffold.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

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

class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent) : QWidget(parent) {
    setFixedSize(handleSize.width(), handleTop + handleSize.height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::PlaceholderText));
    painter.drawRoundedRect(QRectF(QPointF(0, handleTop), QSizeF(handleSize)), 2, 2);
  }
};

}  // namespace

AdaptiveSheetScaffold::AdaptiveSheetScaffold(SheetType type, QWidget* body, UiText title,
                                             QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent), type_(type) {
  const bool withActions = !actions.isEmpty();
  if (type == SheetType::sideSheet && !withActions) actions.append(closeButton());
  const bool showsBack = type == SheetType::page || (type == SheetType::sideSheet && withActions);
  auto* bar = new PageTitleBar(std::move(title), showsBack, this);
  bar->setActions(actions);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (type == SheetType::bottomSheet) {
    bar->setTitleCentred(!withActions);
    bar->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);
  }
  if (type == SheetType::bottomSheet) {
    layout->addWidget(bar);
    layout->addWidget(body, 1);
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
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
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
  path.addRect(area.adjusted(0, bottomSheetRadius, 0, 0));
  path.setFillRule(Qt::WindingFill);
  painter.fillPath(path, surface);
}
