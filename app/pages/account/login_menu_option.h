#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>
#include <optional>

// A round colour swatch of the login theme menu: its colour (the scheme's primary when none),
// and when selected a ring, a stronger glow and a check mark, changing over 150 ms.
class LoginMenuOption : public QAbstractButton {
  Q_OBJECT

 public:
  LoginMenuOption(std::optional<quint32> color, bool selected, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<quint32> color_;
  bool selected_;
  qreal emphasis_;
  QVariantAnimation animation_;
};
