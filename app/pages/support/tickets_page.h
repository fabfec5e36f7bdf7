/*
 * Declares the ticket list widget. TicketsPageState owns the list and its actions; the page turns
 * rows into cards, supplies the dialogs and opens the detail page.
 */
#pragma once

#include <QWidget>

#include "pages/support/support_services.h"

#include "model/sheet_type.h"
#include "pages/support/info_card.h"
#include "pages/support/tickets_page_state.h"

class InfoCardRows;
class BusyIconButton;
class RefreshAction;
class StatusBody;

// "My tickets": the user's tickets, opening one, closing an open one and creating a new one.
class TicketsPage : public QWidget {
  Q_OBJECT

 public:
  TicketsPage(SupportServices context, SheetType type, SupportTiming timing = {},
              QWidget* parent = nullptr);

  TicketsPageState& state() { return *state_; }

 private:
  TicketListDialogs dialogs();
  InfoCard cardOf(int row) const;
  void showState();
  QCoro::Task<> openTicket(int row);

  SupportServices context_;
  // Kept after construction because openTicket() passes it on to each detail page.
  SupportTiming timing_;
  TicketsPageState* state_;
  InfoCardRows* rows_;
  StatusBody* body_;
  RefreshAction* refresh_;
  BusyIconButton* create_;
};
