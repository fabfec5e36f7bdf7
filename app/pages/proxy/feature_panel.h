#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "controls/settings_page.h"
#include "model/dashboard_widget.h"
#include "state/subscription.h"

struct PageContext;
class CampusNetworkSwitch;
class QuickSwitchCard;

// The Feature sheet's body: the live tiles of the features offered on this platform (not the
// outbound mode or the traffic usage), two per row.
class FeaturePanel : public QWidget {
  Q_OBJECT

 public:
  explicit FeaturePanel(PageContext& context, QWidget* parent = nullptr);
  ~FeaturePanel() override;

  // The features shown, in order.
  static QList<DashboardWidget> shownFeatures();

 private:
  QWidget* tileOf(DashboardWidget feature);
  QWidget* campusTile();
  QWidget* chainProxyTile();
  // Pressing the tile opens the settings' detail sheet, when one is provided.
  QuickSwitchCard* withDetail(QuickSwitchCard* tile, SettingsPage detail);

  PageContext& context_;
  CampusNetworkSwitch* campus_ = nullptr;
  std::vector<Subscription> subscriptions_;
};
