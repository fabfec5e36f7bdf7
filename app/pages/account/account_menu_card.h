#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "pages/account/account_menu_entries.h"
#include "panel/remote_config.h"
#include "panel/user_info.h"

class AccountBadges;
class QVBoxLayout;

// The account's service menu under the "Help and support" header. The orders and tickets rows
// follow the badges as they change.
class AccountMenuCard : public QFrame {
  Q_OBJECT

 public:
  struct Inputs {
    std::optional<RemoteConfig> config;
    std::optional<UserInfo> userInfo;
    QString currencySymbol;
    bool mobileLayout = false;
    // Entries whose page no target provides yet; they are left out.
    QList<AccountMenuEntry> unavailable;
  };

  AccountMenuCard(Inputs inputs, AccountBadges& badges, QWidget* parent = nullptr);

  // The tools entry is offered on the mobile layout only; the entries follow a switch at once.
  void setMobileLayout(bool mobile);

 signals:
  void entryTapped(AccountMenuEntry entry);

 private:
  void buildEntries();

  Inputs inputs_;
  AccountBadges& badges_;
  QWidget* entries_ = nullptr;
};
