#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>
#include <optional>

#include "controls/card_info.h"

class TextMetrics;

// A card's header: icon and label (elided, the full label as a tooltip when cut) at the start,
// the actions at the end in a row as high as a small title plus 32 (scaled).
class CardHeader : public QWidget {
  Q_OBJECT

 public:
  CardHeader(const CardInfo& info, const QList<QWidget*>& actions, TextMetrics& metrics,
             double textScale, std::optional<QMargins> padding = std::nullopt,
             QWidget* parent = nullptr);

  // 16 (scaled spacing) on every side.
  static QMargins defaultPadding(double textScale);
};
