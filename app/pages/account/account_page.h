#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "controls/plan_renewal_opener.h"
#include "pages/account/account_menu_entries.h"
#include "pages/account/account_page_model.h"
#include "pages/account/subscription_card_values.h"

class AccountMenuCard;
struct PageContext;
class QScrollArea;
class QVBoxLayout;

// "My": the subscription card, the account menu and the logout card over the account page's
// model, with the loading, error and empty views.
class AccountPage : public QWidget {
  Q_OBJECT

 public:
  AccountPage(PageContext& context, AccountBadges& badges, QWidget* parent = nullptr);

  AccountPageModel& model() { return model_; }

 private:
  void rebuild();
  QWidget* buildBody();
  QWidget* buildErrorView(const QString& message);
  QWidget* buildCards();
  void openEntry(AccountMenuEntry entry);
  void openGuestConfigLink(AccountMenuEntry entry);
  void openSubscriptionAction();
  QList<AccountMenuEntry> unavailableEntries() const;
  QCoro::Task<> confirmLogout();

  PageContext& context_;
  AccountBadges& badges_;
  AccountPageModel model_;
  PlanRenewalOpener renewal_;
  QVBoxLayout* column_;
  QScrollArea* cards_;
  QWidget* body_ = nullptr;
  QPointer<AccountMenuCard> menu_;
};
