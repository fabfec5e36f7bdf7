#pragma once

#include <QFrame>

// The raised card of the narrow sign-in layouts, drawn on the surface colour.
class AuthCard : public QFrame {
  Q_OBJECT

 public:
  explicit AuthCard(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
