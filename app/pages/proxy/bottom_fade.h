#pragma once

#include <QWidget>

// A band that fades from clear at its top to the surface colour at 75 % at its bottom; it lets
// pointer input through to what lies under it.
class BottomFade : public QWidget {
  Q_OBJECT

 public:
  static constexpr int bandHeight = 520;

  explicit BottomFade(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
