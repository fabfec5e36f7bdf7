#pragma once

#include <QAbstractButton>

class QHBoxLayout;

// The shape of the login button's faces: 56 high, as wide as its container, rounded corners of
// 12 on the primary colour; the face's own content sits in the middle of its row.
class LoginButtonFace : public QAbstractButton {
  Q_OBJECT

 public:
  explicit LoginButtonFace(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  QHBoxLayout* row() const { return row_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  QHBoxLayout* row_;
};
