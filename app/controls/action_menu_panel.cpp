/*
 * Draws the menu's card with a soft shadow around the list of entries, and passes level and back
 * requests on to that list. The widget is larger than the visible card by the contents margins, so
 * painting and mouse handling both go by the contents rectangle.
 */
#include "controls/action_menu_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "controls/action_menu_list.h"

namespace {

constexpr qreal cornerRadius = 14;

}  // namespace

ActionMenuPanel::ActionMenuPanel(const QList<MenuAction>& actions, QWidget* parent)
    : QFrame(parent), list_(new ActionMenuList(actions, this)) {
  setObjectName(QStringLiteral("actionMenu"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The card is the contents rectangle; the margin around it holds the shadow.
  setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
  layout->addWidget(list_);
}

int ActionMenuPanel::level() const { return list_->level(); }

void ActionMenuPanel::back() { list_->back(); }

// In the parent's coordinates, unlike contentsRect(), which is in the panel's own.
QRect ActionMenuPanel::cardGeometry() const { return geometry().marginsRemoved(contentsMargins()); }

void ActionMenuPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card(contentsRect());
  // Rings that fade outwards, a little lower than the card, as a raised card's shadow.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 4));
  // The faint rings overlap, so the shadow is darkest next to the card. The widest reaches
  // shadowMargin - 2 + 2 below it, just to the widget's edge.
  for (int spread = shadowMargin - 2; spread > 0; --spread)
    painter.drawRoundedRect(card.adjusted(-spread, -spread + 2, spread, spread + 2),
                            cornerRadius + spread, cornerRadius + spread);
  QPainterPath path;
  path.addRoundedRect(card, cornerRadius, cornerRadius);
  painter.fillPath(path, palette().color(QPalette::Window));
}

void ActionMenuPanel::mousePressEvent(QMouseEvent* event) {
  if (!contentsRect().contains(event->position().toPoint())) {
    // A press on the shadow is left unaccepted, so it goes on to the parent widget as if outside
    // the card.
    event->ignore();
    return;
  }
  QFrame::mousePressEvent(event);
}
