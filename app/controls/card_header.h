#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

#include "controls/card_info.h"
#include "controls/look.h"

// A card's header: icon and label (elided, the full label as a tooltip when cut) at the start,
// the actions at the end in a row as high as a small title plus 32 (scaled). Paddings and
// heights follow the text scale.
class CardHeader : public QWidget {
  Q_OBJECT

 public:
  using PaddingOf = std::function<QMargins(const Look&)>;

  CardHeader(const CardInfo& info, const QList<QWidget*>& actions,
             PaddingOf padding = &CardHeader::defaultPadding, QWidget* parent = nullptr);

  // 16 (scaled spacing) on every side.
  static QMargins defaultPadding(const Look& look);
};
