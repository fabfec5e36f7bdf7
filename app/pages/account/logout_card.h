#pragma once

#include <QPushButton>

// The account page's last card: one error-tinted "Logout" row.
class LogoutCard : public QPushButton {
  Q_OBJECT

 public:
  explicit LogoutCard(QWidget* parent = nullptr);
};
