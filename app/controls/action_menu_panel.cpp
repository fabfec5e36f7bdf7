#include "controls/action_menu_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/palette_colors.h"

namespace {

constexpr qreal cornerRadius = 14;
constexpr int entryWidth = 200;
constexpr int disabledAlpha = 77;

}  // namespace

ActionMenuPanel::ActionMenuPanel(const QList<MenuAction>& actions, QWidget* parent)
    : QFrame(parent), levels_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("actionMenu"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(levels_);
  levels_->addWidget(buildList(actions));
}

int ActionMenuPanel::level() const { return levels_->currentIndex(); }

void ActionMenuPanel::back() {
  if (levels_->count() <= 1) return;
  QWidget* top = levels_->widget(levels_->count() - 1);
  levels_->removeWidget(top);
  top->deleteLater();
  levels_->setCurrentIndex(levels_->count() - 1);
  fit();
}

QWidget* ActionMenuPanel::buildList(const QList<MenuAction>& actions) {
  auto* list = new QWidget;
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (qsizetype index = 0; index < actions.size(); ++index) {
    const MenuAction& action = actions.at(index);
    const bool enabled = action.onPressed || !action.subActions.isEmpty();
    auto* entry = new QPushButton(action.icon, action.label, list);
    entry->setObjectName(QStringLiteral("menuEntry"));
    entry->setFlat(true);
    entry->setEnabled(enabled);
    entry->setMinimumWidth(entryWidth);
    bindStyleSheet(*entry, QStringLiteral("QPushButton { text-align: left; padding: 16px 64px 16px "
                                          "16px; border: none; color: {onSurface/%1}; }")
                               .arg(enabled ? 255 : disabledAlpha));
    entry->setIconSize(QSize(19, 19));
    connect(entry, &QPushButton::clicked, this, [this, action] { open(action); });
    layout->addWidget(entry);
    if (index + 1 < actions.size()) {
      auto* divider = new QFrame(list);
      divider->setFrameShape(QFrame::HLine);
      divider->setForegroundRole(QPalette::Midlight);
      divider->setFixedHeight(1);
      layout->addWidget(divider);
    }
  }
  return list;
}

void ActionMenuPanel::open(const MenuAction& action) {
  if (action.subActions.isEmpty()) {
    const std::function<void()> run = action.onPressed;
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) route->dismiss();
    if (run) run();
    return;
  }
  auto* sub = new QWidget;
  auto* layout = new QVBoxLayout(sub);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(8, 6, 0, 2);
  heading->setSpacing(4);
  auto* backButton = new QToolButton(sub);
  backButton->setObjectName(QStringLiteral("menuBack"));
  bindAccessibleName(*backButton, &AppMessages::back);
  backButton->setAutoRaise(true);
  bindIcon(*backButton, MaterialIcon::arrowBack, &ColorScheme::onSurfaceVariant, 18);
  connect(backButton, &QToolButton::clicked, this, &ActionMenuPanel::back);
  heading->addWidget(backButton);
  auto* title = new QLabel(action.label, sub);
  title->setObjectName(QStringLiteral("menuSubTitle"));
  heading->addWidget(title, 1);
  layout->addLayout(heading);
  layout->addWidget(buildList(action.subActions));
  levels_->addWidget(sub);
  levels_->setCurrentWidget(sub);
  fit();
}

void ActionMenuPanel::fit() {
  levels_->currentWidget()->adjustSize();
  updateGeometry();
  if (OverlayRoute* route = OverlayRoute::enclosing(this)) route->place();
}

void ActionMenuPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  painter.fillPath(path, palette().color(QPalette::Window));
}
