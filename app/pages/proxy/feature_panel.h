#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "model/dashboard_widget.h"
#include "state/subscription.h"

struct PageContext;
class CampusNetworkSwitch;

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

  PageContext& context_;
  CampusNetworkSwitch* campus_ = nullptr;
  std::vector<Subscription> subscriptions_;
};
