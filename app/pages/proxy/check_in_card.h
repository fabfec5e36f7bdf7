#pragma once

#include <QFrame>

class CheckInAction;
class CircularProgress;
class QLabel;
class QPushButton;

// The daily check-in dialog over its action: before a success "Later" and "Check In Now", after
// it only "Close"; the result box shows the panel's answer or the failure.
class CheckInCard : public QFrame {
  Q_OBJECT

 public:
  // The dialog is laid out for a screen of the given width; it takes the action's ownership.
  CheckInCard(CheckInAction* action, int screenWidth, QWidget* parent = nullptr);

  // At most 82 % of the screen wide, never beyond 360 nor below 0.
  static int maximumWidthFor(int screenWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  CheckInAction* action_;
  QWidget* header_;
  QLabel* mark_;
  QLabel* description_;
  QFrame* result_;
  QLabel* resultIcon_;
  QLabel* resultText_;
  QPushButton* later_;
  QPushButton* submit_;
  CircularProgress* busy_;
};
