#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "model/proxies_tab_state.h"
#include "state/subscription.h"

struct PageContext;
class ProxyCardActions;
class ProxyGroupTabView;
class EmptyStateView;
class QStackedWidget;
class StackSlide;
class QTabBar;
class QToolButton;

// The proxy groups of the running core as a row of tabs, each over the grid of its group's
// proxy cards. Choosing a tab or a chip of the group-selector sheet makes that group the current
// profile's current group; its grid slides in (300 ms).
class ProxiesView : public QWidget {
  Q_OBJECT

 public:
  explicit ProxiesView(PageContext& context, QWidget* parent = nullptr);
  ~ProxiesView() override;

  QTabBar* tabBar() const { return tabs_; }
  ProxyGroupTabView* tabView(const QString& groupName) const;
  ProxyGroupTabView* currentTabView() const;
  bool tabBarOverflows() const { return overflow_; }
  // Opens the group-selector sheet.
  void showGroupSelector();
  // What a chip of the sheet does.
  void chooseGroup(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void followTabNames(const QList<QString>& names, const std::optional<QString>& current);
  void showState(const ProxiesTabState& state);
  // The group at the index (the bar's current one when absent) becomes the current group.
  void selectGroupTab(std::optional<int> index);
  // The tab's grid slides in, from the side of the tab.
  void showTab(int index);
  void updateOverflow();
  void applyCardStyle();
  void showSelectorIcon();

  PageContext& context_;
  std::unique_ptr<ProxyCardActions> actions_;
  EmptyStateView* empty_;
  QWidget* content_;
  QWidget* barArea_;
  QTabBar* tabs_;
  QToolButton* selector_;
  QStackedWidget* stack_;
  StackSlide* slide_;
  QHash<QString, ProxyGroupTabView*> views_;
  QList<QString> names_;
  bool hasTabs_ = false;
  bool overflow_ = false;
  bool rebuilding_ = false;
  std::vector<Subscription> subscriptions_;
};
