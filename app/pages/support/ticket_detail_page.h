/*
 * Declares the widget for a single ticket. The page holds pointers to its controls, while the
 * ticket, the reply text and the polling live in TicketDetailPageState, which state() exposes; the
 * ticket id is not kept as a member here.
 */
#pragma once

#include <QWidget>

#include "pages/support/support_services.h"

#include "model/sheet_type.h"
#include "pages/support/info_card.h"
#include "pages/support/support_timing.h"

class GrowingTextField;
class InfoCardRows;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class StatusBody;
class TicketDetailPageState;

// One ticket's head and conversation, with the reply bar and the close action while it is open.
class TicketDetailPage : public QWidget {
  Q_OBJECT

 public:
  TicketDetailPage(SupportServices context, qint64 ticketId, SheetType type,
                   SupportTiming timing = {}, QWidget* parent = nullptr);

  TicketDetailPageState& state() { return *state_; }

 private:
  InfoCard cardOf(int row) const;
  void showState();
  void scrollToLatest();

  SupportServices context_;
  // state() dereferences this pointer unchecked, so it has to be set before state() is called.
  TicketDetailPageState* state_;
  InfoCardRows* rows_;
  QListView* list_;
  StatusBody* body_;
  QToolButton* close_;
  QWidget* replyBar_;
  GrowingTextField* reply_;
  QPushButton* send_;
};
