#pragma once

#include <QToolButton>
#include <optional>

#include "controls/ui_text.h"

// A quick-settings button of the login screen: a white icon on a translucent rounded tile,
// optionally with a short text beside it and a coloured dot on the icon's lower-right corner.
class QuickTileButton : public QToolButton {
  Q_OBJECT

 public:
  QuickTileButton(char32_t icon, UiText tooltip, QWidget* parent = nullptr);

  void setDot(std::optional<QColor> color);
  std::optional<QColor> dot() const { return dot_; }
  void setLabel(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> dot_;
};
