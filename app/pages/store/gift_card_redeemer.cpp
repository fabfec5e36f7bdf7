/*
 * Turns one typed code into an outcome that can be shown: a blank code is answered without a
 * request, and a failure thrown by the panel call becomes text instead of leaving the coroutine.
 */
#include "pages/store/gift_card_redeemer.h"

#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"

QCoro::Task<GiftCardRedeemer::Outcome> GiftCardRedeemer::redeem(QString code, int exchange) {
  const QString trimmed = code.trimmed();
  Outcome outcome;
  if (trimmed.isEmpty()) {
    outcome.text = appMessages().pleaseInputGiftCardCode();
    co_return outcome;
  }
  try {
    if (exchange == 2)
      outcome.redeemed = co_await panel_.redeemGiftCard(trimmed);
    else
      outcome.redeemed = co_await panel_.redeemGiftCardLegacy(trimmed);
    outcome.text = appMessages().redeemGiftCardSuccess();
  } catch (...) {
    // A throwing call never reaches its assignment, so redeemed is still false here.
    outcome.text = panelErrorText(std::current_exception(), appMessages().redeemGiftCardFailed());
  }
  co_return outcome;
}
