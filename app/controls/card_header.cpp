/*
 * Lays out a card's header as one row of icon, label and optional actions. The constructor builds
 * the row once; the callback given to followLook then sets the margins and the action height from
 * the look it receives, so sizes are not fixed at construction.
 */
#include "controls/card_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/text_metrics.h"

QMargins CardHeader::defaultPadding(const Look& look) {
  const int side = look.spacing(16);
  return {side, side, side, side};
}

CardHeader::CardHeader(const CardInfo& info, const QList<QWidget*>& actions, PaddingOf padding,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("cardHeader"));
  auto* row = new QHBoxLayout(this);
  row->setSpacing(8);
  auto* icon = new QLabel(this);
  bindIcon(*icon, info.icon, &ColorScheme::onSurfaceVariant);
  row->addWidget(icon);
  auto* label = new OverflowTooltipText(info.label, TextRole::titleSmall, this);
  label->setObjectName(QStringLiteral("cardLabel"));
  bindTextColor(*label, &ColorScheme::onSurfaceVariant);
  // The stretch gives the label all spare width, which pushes the actions to the end.
  row->addWidget(label, 1);
  QWidget* box = nullptr;
  if (!actions.isEmpty()) {
    box = new QWidget(this);
    auto* actionRow = new QHBoxLayout(box);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addStretch();
    for (QWidget* action : actions) actionRow->addWidget(action);
    row->addWidget(box);
  }
  followLook(*this, [row, box, padding = std::move(padding)](const Look& look) {
    QMargins margins = padding(look);
    if (box) {
      // The action row is taller than the label, so it takes back part of the padding: at scale 1
      // the default 16 above and below becomes 8.
      const int trim = look.spacing(8);
      margins.setTop(margins.top() - trim);
      margins.setBottom(margins.bottom() - trim);
      box->setFixedHeight(qRound(appTextMetrics().titleSmallHeight() + look.scaled(32)));
    }
    row->setContentsMargins(margins);
  });
}
