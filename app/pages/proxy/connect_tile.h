/*
 * Declares a frame that joins three dashboard parts into one card and exposes each of them to its
 * owner.
 */
#pragma once

#include <QFrame>
#include <functional>

#include "model/mode.h"

struct PageContext;
class ConnectSwitchRow;
class DashboardSubscriptionCard;
class NodeSelectionCard;

// The dashboard's floating card: the subscription card, a divider, the node choice and the
// connect controls.
class ConnectTile : public QFrame {
  Q_OBJECT

 public:
  // The callbacks are handed on to the switch row; the context is shared by the two cards above
  // it.
  ConnectTile(PageContext& context, std::function<void(bool running)> toggle,
              std::function<void(Mode)> selectMode, QWidget* parent = nullptr);

  DashboardSubscriptionCard* subscriptionCard() const { return subscription_; }
  NodeSelectionCard* nodeCard() const { return node_; }
  ConnectSwitchRow* switchRow() const { return switches_; }
  // Affects the switch row alone; the cards keep their layout.
  void setWide(bool wide);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The three parts are children of the tile, so Qt deletes them with it.
  DashboardSubscriptionCard* subscription_;
  NodeSelectionCard* node_;
  ConnectSwitchRow* switches_;
};
