#pragma once

#include <QCoroTask>
#include <QWidget>

#include "pages/support/support_services.h"

#include "model/sheet_type.h"
#include "pages/support/info_card.h"
#include "pages/support/invite_page_state.h"

class InfoCardRows;
class QLabel;
class QPushButton;
class RefreshAction;
class QTabWidget;
class StatusBody;
class ValueTile;

// "Invite management": balances with Transfer and Withdraw, the statistics, the codes and the
// commission records.
class InvitePage : public QWidget {
  Q_OBJECT

 public:
  // Without a chooser the platform's save dialog asks where the QR image goes.
  InvitePage(SupportServices context, SheetType type, SupportTiming timing = {},
             SaveFileChooser chooser = {}, QWidget* parent = nullptr);

  InvitePageState& state() { return *state_; }

 private:
  InviteDialogs dialogs(SaveFileChooser chooser);
  QWidget* makeContent();
  QWidget* makeAccountCard();
  QWidget* makeStatisticsCard();
  QWidget* makeTabsCard();
  QString money(qint64 cents) const;
  void showState();
  void refresh();
  // Pulling the content down: the invitation data, then the records when they were loaded.
  QCoro::Task<> reloadContent();

  SupportServices context_;
  InvitePageState* state_;
  StatusBody* body_;
  RefreshAction* refresh_;
  QWidget* accountCard_;
  ValueTile* balance_;
  ValueTile* commission_;
  QPushButton* transfer_;
  QPushButton* withdraw_;
  ValueTile* stats_[4];
  QTabWidget* tabs_;
  QLabel* codesHeader_;
  QPushButton* createCode_;
  InfoCardRows* codeRows_;
  InfoCardRows* recordRows_;
  StatusBody* records_;
};
