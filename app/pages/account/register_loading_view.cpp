#include "pages/account/register_loading_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

RegisterLoadingView::RegisterLoadingView(bool dark, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("registerLoadingView"));
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  auto* ring = new CircularProgress(32, 3.0, this);
  ring->setColor(QColor::fromRgba(dark ? scheme.primary : scheme.onPrimary));
  column->addWidget(ring, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* text = new QLabel(appMessages().loadingConfig(), this);
  QFont font = text->font();
  font.setPixelSize(16);
  text->setFont(font);
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText,
                   QColor::fromRgba(dark ? scheme.onSurface : scheme.onPrimary));
  text->setPalette(palette);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addStretch();
}
