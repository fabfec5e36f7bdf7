/*
 * Holds a button and a busy ring in one row and shows one of them at a time. A click only emits
 * triggered; the owner has to call setRefreshing(true) to bring up the ring and
 * setRefreshing(false) to get the button back.
 */
#include "controls/refresh_action.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"

RefreshAction::RefreshAction(QWidget* parent)
    : QWidget(parent), button_(new QToolButton(this)), ring_(new CircularProgress(20, 2, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_->setObjectName(QStringLiteral("refresh"));
  button_->setIconSize(MaterialIcon::barButtonIconSize);
  bindToolTip(*button_, &AppMessages::refresh);
  bindIcon(*button_, MaterialIcon::refresh, &ColorScheme::onSurface);
  row->addWidget(button_);
  ring_->setColorRole(&ColorScheme::primary);
  ring_->hide();
  row->addWidget(ring_);
  connect(button_, &QToolButton::clicked, this, &RefreshAction::triggered);
}

void RefreshAction::setRefreshing(bool refreshing) {
  refreshing_ = refreshing;
  button_->setVisible(!refreshing);
  ring_->setVisible(refreshing);
}
