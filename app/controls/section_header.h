#pragma once

#include <QLabel>
#include <QMargins>
#include <optional>

// The title above a group of rows, in the secondary text colour.
class SectionHeader : public QLabel {
  Q_OBJECT

 public:
  explicit SectionHeader(const QString& title, std::optional<QMargins> padding = std::nullopt,
                         QWidget* parent = nullptr);

  // Left 16, top 24, right and bottom 8: taken once, at first use.
  static QMargins defaultPadding();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
