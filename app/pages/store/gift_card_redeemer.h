#pragma once

#include <QCoroTask>
#include <QString>

class PanelApiClient;

// Sends a gift card code to the route the remote configuration's "exchange" names (2: the
// newer route, anything else: the older one) and yields the text to show, with success.
class GiftCardRedeemer {
 public:
  struct Outcome {
    bool redeemed = false;
    QString text;
  };

  explicit GiftCardRedeemer(PanelApiClient& panel) : panel_(panel) {}

  QCoro::Task<Outcome> redeem(QString code, int exchange);

 private:
  PanelApiClient& panel_;
};
