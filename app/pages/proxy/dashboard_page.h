#pragma once

#include <QWidget>
#include <vector>

#include "pages/proxy/connect_controls.h"
#include "state/subscription.h"

struct PageContext;
class ConnectTile;
class CoreStatusChip;
class QToolButton;
class RunTimePill;

// The first page of the home route: the header (core status, run time and rates, Feature) over
// the node map that fades at the bottom, and the floating connection tile.
class DashboardPage : public QWidget {
  Q_OBJECT

 public:
  DashboardPage(PageContext& context, QString version, QWidget* parent = nullptr);

  ConnectControls& controls() { return controls_; }
  ConnectTile* connectTile() const { return tile_; }
  RunTimePill* runTimePill() const { return pill_; }
  // The Feature sheet with the live feature tiles.
  void showFeatureSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyWidth();

  PageContext& context_;
  ConnectControls controls_;
  CoreStatusChip* status_;
  RunTimePill* pill_;
  QToolButton* feature_;
  ConnectTile* tile_;
  std::vector<Subscription> subscriptions_;
};
