#pragma once

#include <QCoroTask>
#include <QWidget>
#include <chrono>
#include <functional>

struct PageContext;

// Opens the renewal page of a plan from the account page: a loading dialog while the plan is
// fetched (at most `timeLimit`), then the renewal page; a plan the panel no longer has leads to
// the plans page, a lost login signs out and other failures show as a message.
class PlanRenewalOpener {
 public:
  PlanRenewalOpener(PageContext& context, std::function<void()> signOut,
                    std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

  QCoro::Task<> open(QWidget* page, qint64 planId);
  // The plans page of the home shell.
  void showPlans();

 private:
  PageContext& context_;
  std::function<void()> signOut_;
  std::chrono::milliseconds timeLimit_;
};
