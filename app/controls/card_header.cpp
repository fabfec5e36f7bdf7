#include "controls/card_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/text_metrics.h"
#include "controls/text_scaling.h"
#include "controls/theme.h"

QMargins CardHeader::defaultPadding(double textScale) {
  const int side = qRound(scaleSpacing(16, textScale));
  return {side, side, side, side};
}

CardHeader::CardHeader(const CardInfo& info, const QList<QWidget*>& actions, TextMetrics& metrics,
                       double textScale, std::optional<QMargins> padding, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("cardHeader"));
  QMargins margins = padding.value_or(defaultPadding(textScale));
  if (!actions.isEmpty()) {
    const int trim = qRound(scaleSpacing(8, textScale));
    margins.setTop(margins.top() - trim);
    margins.setBottom(margins.bottom() - trim);
  }
  const QColor color = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(margins);
  row->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(MaterialIcon::icon(info.icon, color).pixmap(24, 24));
  row->addWidget(icon);
  auto* label = new OverflowTooltipText(info.label, textStyle(TextRole::titleSmall, font()), this);
  label->setObjectName(QStringLiteral("cardLabel"));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  row->addWidget(label, 1);
  if (!actions.isEmpty()) {
    auto* box = new QWidget(this);
    box->setFixedHeight(qRound(metrics.titleSmallHeight() + scaleByTextScale(32, textScale)));
    auto* actionRow = new QHBoxLayout(box);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addStretch();
    for (QWidget* action : actions) actionRow->addWidget(action);
    row->addWidget(box);
  }
}
