#pragma once

#include <QWidget>

// The about page's header: a rounded card in the primary-container colour with two circles and
// a line grid behind its content.
class AboutHeaderCard : public QWidget {
  Q_OBJECT

 public:
  explicit AboutHeaderCard(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
