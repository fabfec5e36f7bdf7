/*
 * Stacks a ring and a caption, whose colours are given as functions of the look so that they can
 * follow a theme change.
 */
#include "pages/account/register_loading_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "pages/account/auth_foreground.h"

RegisterLoadingView::RegisterLoadingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("registerLoadingView"));
  auto* column = new QVBoxLayout(this);
  // This stretch and the last one share the spare height, which keeps ring and text in the middle.
  column->addStretch();
  auto* ring = new CircularProgress(32, 3.0, this);
  ring->setColorOf([](const Look& look) {
    return look.color(look.isDark() ? &ColorScheme::primary : &ColorScheme::onPrimary);
  });
  column->addWidget(ring, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* text = new QLabel(this);
  bindText(*text, &AppMessages::loadingConfig);
  bindPixelFont(*text, 16);
  bindTextColor(*text, authForeground);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addStretch();
}
