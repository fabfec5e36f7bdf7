/*
 * Declares the traffic log widget, which keeps no log entries itself: cardOf() and showState()
 * read them from TrafficLogPageState.
 */
#pragma once

#include <QWidget>

#include "pages/support/support_services.h"

#include "model/sheet_type.h"
#include "pages/support/info_card.h"
#include "pages/support/support_timing.h"

class InfoCardRows;
class RefreshAction;
class StatusBody;
class TrafficLogPageState;

// "Traffic detail": one card per day of the panel's traffic log.
class TrafficLogPage : public QWidget {
  Q_OBJECT

 public:
  TrafficLogPage(SupportServices context, SheetType type, SupportTiming timing = {},
                 QWidget* parent = nullptr);

  TrafficLogPageState& state() { return *state_; }

 private:
  InfoCard cardOf(int row) const;
  void showState();

  // Reached from outside through state(), which dereferences it unchecked.
  TrafficLogPageState* state_;
  InfoCardRows* rows_;
  StatusBody* body_;
  RefreshAction* refresh_;
};
