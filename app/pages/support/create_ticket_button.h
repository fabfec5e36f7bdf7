#pragma once

#include <QPushButton>

class CircularProgress;
struct Look;

// The tickets page's extended floating button: an add icon and "Create ticket" on the primary
// colour; while a ticket is being created a small ring takes the icon's place and it takes no taps.
class CreateTicketButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CreateTicketButton(QWidget* parent = nullptr);

  void setCreating(bool creating);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showIcon(const Look& look);

  CircularProgress* ring_;
  bool creating_ = false;
};
