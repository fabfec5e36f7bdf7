#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>

#include "base/json.h"

struct PageContext;

// Opens the plan detail page of the subscribed plan from a subscription card: a loading dialog
// while the plan is fetched (at most `timeLimit`), then the page; a plan the panel no longer has
// leads to the plans page. A lost login signs out where a sign-out is given, else it shows as
// any other failure, a message at the foot of the page.
class PlanRenewalOpener {
 public:
  PlanRenewalOpener(PageContext& context, std::function<void()> signOut,
                    std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

  // With `preferReset` the plan page chooses the traffic reset first.
  QCoro::Task<> open(QWidget* page, qint64 planId, bool preferReset = false);
  // The plans page of the home shell.
  void showPlans();

 private:
  PageContext& context_;
  std::function<void()> signOut_;
  std::chrono::milliseconds timeLimit_;
};

// What the plan renewal page (AppPage::planRenewal) is opened with: the fetched plan and whether
// the traffic reset comes first.
struct PlanRenewalArgument {
  Json plan;
  bool preferReset = false;

  QString text() const;
  // None for a text that is not one.
  static std::optional<PlanRenewalArgument> of(const QString& text);
};
