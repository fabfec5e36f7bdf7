#pragma once

#include <QDateTime>
#include <QFrame>

#include "pages/account/account_page_model.h"
#include "pages/account/subscription_card_values.h"

// Who is signed in and how the subscription stands, with the buy or renew button. Built anew
// with every change of the page.
class SubscriptionCard : public QFrame {
  Q_OBJECT

 public:
  SubscriptionCard(const AccountPageState& state, const QDateTime& now, QWidget* parent = nullptr);

  const SubscriptionCardValues& values() const { return values_; }

 signals:
  void emailVisibilityToggled();
  void actionRequested(SubscriptionAction action);

 private:
  QWidget* buildHeader(const AccountPageState& state, const QDateTime& now);
  QWidget* buildUsage(const AccountPageState& state);

  SubscriptionCardValues values_;
};
