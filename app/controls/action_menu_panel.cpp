#include "controls/action_menu_panel.h"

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
  layout->addWidget(list_);
}

int ActionMenuPanel::level() const { return list_->level(); }

void ActionMenuPanel::back() { list_->back(); }

void ActionMenuPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  painter.fillPath(path, palette().color(QPalette::Window));
}
