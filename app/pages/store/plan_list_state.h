#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

#include "pages/store/commerce_records.h"
#include "pages/store/plan_catalogue.h"

class PanelApiClient;

// The plan list's data: the plans as the panel lists them, the filter and the busy marks.
// `changed` follows every change.
class PlanListState : public QObject {
  Q_OBJECT

 public:
  explicit PlanListState(PanelApiClient& panel, QObject* parent = nullptr);

  bool isLoading() const { return isLoading_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  const QList<Plan>& allPlans() const { return allPlans_; }
  QList<Plan> plans(PlanFilter filter) const { return plansUnder(allPlans_, filter); }
  PlanFilter selectedFilter() const { return selectedFilter_; }
  bool isPreparing(qint64 planId) const { return preparing_.contains(planId); }

  // Loads the list; a lost login is reported through `loginLost` and leaves the state.
  QCoro::Task<> loadPlans();
  void selectFilter(PlanFilter filter);
  void setPreparing(qint64 planId, bool preparing);

 signals:
  void changed();
  void loginLost();

 private:
  PanelApiClient& panel_;
  bool isLoading_ = true;
  std::optional<QString> errorText_;
  QList<Plan> allPlans_;
  PlanFilter selectedFilter_ = PlanFilter::all;
  QSet<qint64> preparing_;
};
