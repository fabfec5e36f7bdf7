#pragma once

#include <QWidget>

// What the registration page shows while its configuration loads: a spinner over
// "Loading config...", in the scheme's colours under a dark theme, else white.
class RegisterLoadingView : public QWidget {
  Q_OBJECT

 public:
  explicit RegisterLoadingView(QWidget* parent = nullptr);
};
