#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "pages/store/gift_card_redeemer.h"

struct PageContext;
class BusyIconButton;
class ExpandToggleIcon;
class QLineEdit;
class QPushButton;

// The account menu's expandable card that redeems a gift card code: a header that opens and
// closes it, then the code field and Redeem. It sits at the top of its sheet.
class GiftCardTile : public QWidget {
  Q_OBJECT

 public:
  GiftCardTile(PageContext& context, std::function<void()> onRedeemed, QWidget* parent = nullptr);

  QCoro::Task<> redeemGiftCardCode();

 private:
  PageContext& context_;
  GiftCardRedeemer redeemer_;
  std::function<void()> onRedeemed_;
  QPushButton* header_;
  ExpandToggleIcon* arrow_;
  QWidget* content_;
  QLineEdit* code_;
  BusyIconButton* redeem_;
};
