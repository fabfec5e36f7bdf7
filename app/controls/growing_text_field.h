#pragma once

#include <QPlainTextEdit>

// A text field that grows from one line up to a number of lines as its text wraps. With
// submitOnEnter the Enter key submits instead of starting a new line.
class GrowingTextField : public QPlainTextEdit {
  Q_OBJECT

 public:
  GrowingTextField(int maxLines, bool submitOnEnter, QWidget* parent = nullptr);

  QString text() const { return toPlainText(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void submitted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int heightFor(int lines) const;

  const int maxLines_;
  const bool submitOnEnter_;
};
