#pragma once

#include <QCoroTask>
#include <QWidget>
#include <vector>

#include "pages/proxy/connect_controls.h"
#include "state/subscription.h"

struct PageContext;
class ConnectTile;
class CoreStatusChip;
class DashboardPrompts;
class NoticeBanner;
class QToolButton;
class RunTimePill;
struct PanelNotice;

// The first page of the home route: over a background layer (the node map) and a fade
// at the bottom, the header (core status, run time and rates, notice centre, Feature), the
// notice banner and the floating connection tile. When first shown it offers the panel's notice
// and the daily check-in.
class DashboardPage : public QWidget {
  Q_OBJECT

 public:
  DashboardPage(PageContext& context, QString version, QWidget* parent = nullptr);

  ConnectControls& controls() { return controls_; }
  ConnectTile* connectTile() const { return tile_; }
  RunTimePill* runTimePill() const { return pill_; }
  NoticeBanner* noticeBanner() const { return banner_; }
  // Puts the widget under everything else, filling the page (the page owns it).
  void setBackground(QWidget* background);
  // The Feature sheet with the live feature tiles.
  void showFeatureSheet();
  void openNoticeCentre();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyWidth();
  void placeLayers();
  QCoro::Task<> showNotice(const PanelNotice& notice);
  QCoro::Task<> showCheckIn(const QString& key);

  PageContext& context_;
  ConnectControls controls_;
  CoreStatusChip* status_;
  RunTimePill* pill_;
  QToolButton* noticeCentre_;
  QToolButton* feature_;
  NoticeBanner* banner_;
  ConnectTile* tile_;
  QWidget* background_ = nullptr;
  QWidget* fade_;
  DashboardPrompts* prompts_;
  bool shownOnce_ = false;
  std::vector<Subscription> subscriptions_;
};
