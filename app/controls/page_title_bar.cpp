/*
 * Lays out one row: an optional back button, the stretching title and a nested layout for the
 * actions. Only that inner layout changes later, when setActions empties and refills it, so the
 * button and title stay put.
 */
#include "controls/page_title_bar.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/overlay_route.h"

namespace {

constexpr int barHeight = 56;
constexpr int actionGap = 4;
constexpr int trailingGap = 8;

}  // namespace

PageTitleBar::PageTitleBar(UiText title, bool showsBack, QWidget* parent)
    : QWidget(parent), actions_(new QHBoxLayout) {
  title_ = new OverflowTooltipText(std::move(title), TextRole::titleLarge, this);
  setMinimumHeight(barHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 0, 0);
  layout->setSpacing(4);
  if (showsBack) {
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    bindAccessibleName(*back, &AppMessages::back);
    bindToolTip(*back, &AppMessages::back);
    back->setAutoRaise(true);
    back->setIconSize(MaterialIcon::barButtonIconSize);
    bindIcon(*back, MaterialIcon::arrowBack, &ColorScheme::onSurface);
    connect(back, &QToolButton::clicked, this, [this] { OverlayRoute::back(this); });
    layout->addWidget(back);
  } else {
    // With the left margin of 4 the title starts at 16 px.
    layout->addSpacing(12);
  }
  title_->setObjectName(QStringLiteral("pageTitle"));
  layout->addWidget(title_, 1);
  actions_->setContentsMargins(0, 0, trailingGap, 0);
  actions_->setSpacing(actionGap);
  layout->addLayout(actions_);
}

void PageTitleBar::setTitleCentred(bool centred) {
  // setAlignment replaces both directions at once, so the vertical part must be given again.
  title_->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

// Each old action is given up, so the new list must not contain one from the previous call.
void PageTitleBar::setActions(const QList<QWidget*>& actions) {
  // Old actions go later: one of them may be the sender of the click that replaces them.
  while (QLayoutItem* item = actions_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop; hiding keeps the old action from showing beside the new
      // ones until then.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  for (QWidget* action : actions) {
    action->setParent(this);
    actions_->addWidget(action);
  }
}
