#pragma once

#include <QCoroTask>

#include "controls/dialog_frame.h"

class InvitePageState;

// The QR code of an invite link on a 232 × 232 card, with Save.
class InviteQrDialog : public DialogFrame {
  Q_OBJECT

 public:
  InviteQrDialog(InvitePageState& state, const QString& code, QWidget* parent = nullptr);

  QWidget* card() const { return card_; }

 private:
  QCoro::Task<> save();

  InvitePageState& state_;
  QString code_;
  QWidget* card_;
};
