#pragma once

#include <QLabel>
#include <QMargins>
#include <optional>

#include "controls/ui_text.h"

// The title above a group of rows, in the secondary text colour.
class SectionHeader : public QLabel {
  Q_OBJECT

 public:
  explicit SectionHeader(UiText title, std::optional<QMargins> padding = std::nullopt,
                         QWidget* parent = nullptr);

  // Left 16, top 24, right and bottom 8: taken once, at first use.
  static QMargins defaultPadding();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
