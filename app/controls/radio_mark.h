#pragma once

#include <QWidget>

// The compact radio of a row: a ring, filled in the middle when checked. It takes no input; the
// row handles taps.
class RadioMark : public QWidget {
  Q_OBJECT

 public:
  explicit RadioMark(bool checked, QWidget* parent = nullptr);

  bool isChecked() const { return checked_; }
  QSize sizeHint() const override { return QSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool checked_;
};
