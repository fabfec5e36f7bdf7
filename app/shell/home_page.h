#pragma once

#include <QHash>
#include <QList>
#include <QWidget>
#include <vector>

#include "model/navigation_item.h"
#include "model/view_mode.h"
#include "shell/home_sync.h"
#include "state/subscription.h"

class HomePages;
struct Look;
class Navigator;
class OverlayHost;
class ProviderContainer;
class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;
class StackSlide;
class QToolButton;
class QVBoxLayout;

// The home route: the pages of the navigation items in one stack that keeps every page once
// built, with a side column (icon, rail, settings) on wide windows and a bottom bar on narrow
// ones. Both switch pages through currentPageLabelProvider. On the wide layout every page has a
// navigator of its own, so what is opened from inside a page stays in the page's area beside the
// rail; on the narrow layout it goes to the window's.
class HomePage : public QWidget {
  Q_OBJECT

 public:
  HomePage(ProviderContainer& container, const HomePages& pages, HomeSync::Services sync,
           OverlayHost& overlays, QWidget* parent = nullptr);
  ~HomePage() override;

  // Shows the page of the label; a label without an item is ignored. On the mobile layout with
  // "Tab animation" on the pages slide over, unless told to jump.
  void goToPage(PageLabel label, bool ignoreAnimation = false);
  PageLabel shownPage() const { return shown_; }
  ViewMode viewMode() const { return viewMode_; }
  // The page of the label, made at its first showing; null before.
  QWidget* pageOf(PageLabel label) const { return pages_.value(label); }
  // The page's own navigator, made with the page; null before.
  Navigator* navigatorOf(PageLabel label) const { return navigators_.value(label); }
  HomeSync& homeSync() { return *sync_; }

 signals:
  void settingsRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildNavigation();
  void fitSideWidth(const Look& look);
  QToolButton* destination(const NavigationItem& item, bool rail);

  ProviderContainer& container_;
  const HomePages& registry_;
  OverlayHost& overlays_;
  QList<NavigationItem> items_;
  ViewMode viewMode_ = ViewMode::desktop;
  PageLabel shown_ = PageLabel::dashboard;
  QHash<PageLabel, QWidget*> pages_;
  QHash<PageLabel, Navigator*> navigators_;
  QWidget* side_;
  QVBoxLayout* rail_;
  QWidget* bottom_;
  QHBoxLayout* bar_;
  QStackedWidget* stack_;
  StackSlide* slide_;
  QButtonGroup* railGroup_;
  QButtonGroup* barGroup_;
  HomeSync* sync_;
  std::vector<Subscription> subscriptions_;
};
