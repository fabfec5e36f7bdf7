/*
 * Builds a stack of two pages, the button at 0 and a busy ring at 1, which the caller switches by
 * index. refreshButtonOf() relies on that order, so the button must be added first.
 */
#include "pages/support/support_widgets.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "pages/support/support_icons.h"

namespace {

constexpr int kActionSize = 36;

}  // namespace

QStackedWidget* makeRefreshAction(UiText tooltip, QWidget* parent) {
  auto* action = new QStackedWidget(parent);
  auto* button = new QToolButton(action);
  bindIcon(*button, support_icons::refresh, &ColorScheme::onSurface);
  bindToolTip(*button, std::move(tooltip));
  button->setAutoRaise(true);
  auto* ring = new QProgressBar(action);
  ring->setRange(0, 0);
  ring->setTextVisible(false);
  action->addWidget(button);
  action->addWidget(ring);
  // One fixed size keeps the layout still when the pages swap.
  action->setFixedSize(kActionSize, kActionSize);
  return action;
}

QWidget* refreshButtonOf(QStackedWidget* action) { return action->widget(0); }
