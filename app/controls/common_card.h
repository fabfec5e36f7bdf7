#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <optional>

#include "controls/card_info.h"
#include "controls/common_card_type.h"

class TextMetrics;
class QVBoxLayout;

// The app's card: a rounded, clipped button around its content (optionally under a header), in
// the colours of its type and selection; pressing calls onPressed. Without onPressed the card
// takes no press and no hover, while the controls inside it stay usable. A select overlay covers
// the content while selected.
class CommonCard : public QAbstractButton {
  Q_OBJECT

 public:
  struct Options {
    CommonCardType type = CommonCardType::plain;
    double radius = 14;
    bool animate = false;
    std::optional<CardInfo> info;
  };

  CommonCard(QWidget* child, const Options& options, std::function<void()> onPressed = {},
             QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  bool isPressable() const { return pressable_; }
  // Shown over the content while the card is selected; the card takes it over.
  void setSelectOverlay(QWidget* overlay);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void showOverlay();
  void applyForeground();

  Options options_;
  bool pressable_;
  bool selected_ = false;
  bool hovered_ = false;
  QPointer<QWidget> overlay_;
};
