/*
 * Ties a push button to a code countdown and a busy callback, deriving its text and enabled state
 * from them in refresh().
 */
#include "pages/account/send_code_button.h"

#include "controls/look_follower.h"
#include "pages/account/code_countdown.h"

SendCodeButton::SendCodeButton(CodeCountdown& countdown, std::function<bool()> isBusy,
                               std::function<void()> onSend, QWidget* parent)
    : QPushButton(parent), countdown_(countdown), isBusy_(std::move(isBusy)) {
  setObjectName(QStringLiteral("sendCodeButton"));
  setFlat(true);
  connect(this, &QPushButton::clicked, this, std::move(onSend));
  // Countdown steps refresh the button by themselves. A change in what isBusy returns does not, so
  // the owner must call refresh() then.
  connect(&countdown_, &CodeCountdown::changed, this, &SendCodeButton::refresh);
  followLook(*this, [this](const Look&) { refresh(); });
}

void SendCodeButton::refresh() {
  setText(countdown_.buttonText());
  setEnabled(!countdown_.isCountingDown() && !isBusy_());
}
