#pragma once

#include <QPushButton>
#include <functional>

class CodeCountdown;

// The send button at the end of an e-mail code field: enabled while no countdown runs and the
// page is not busy; shows the seconds left, else "Send".
class SendCodeButton : public QPushButton {
  Q_OBJECT

 public:
  SendCodeButton(CodeCountdown& countdown, std::function<bool()> isBusy,
                 std::function<void()> onSend, QWidget* parent = nullptr);

  void refresh();

 private:
  CodeCountdown& countdown_;
  std::function<bool()> isBusy_;
};
