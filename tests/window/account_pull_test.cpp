#include <gtest/gtest.h>

#include <QScrollArea>

#include "app_window_fixture.h"
#include "controls/pull_to_refresh.h"
#include "pages/account/account_page.h"
#include "pull_down.h"
#include "shell/app_root.h"
#include "test_support.h"

namespace {

// The page's shown list of cards (a rebuilt body lingers hidden until it is deleted).
QScrollArea* shownCards(AccountPage* page) {
  if (!page) return nullptr;
  for (PullToRefresh* pull : page->findChildren<PullToRefresh*>()) {
    auto* cards = qobject_cast<QScrollArea*>(pull->parent());
    if (cards && cards->isVisible()) return cards;
  }
  return nullptr;
}

using AccountPull = AppWindowTest;

// The account page's cards are a list that the wheel pulls down to load the account again.
TEST_F(AccountPull, PullingTheCardsDownLoadsTheAccountAgain) {
  openHome(QSize(1280, 800));
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  AccountPage* page = nullptr;
  QScrollArea* cards = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    page = root().findChild<AccountPage*>();
    cards = shownCards(page);
    return cards != nullptr;
  }));
  // A silent load never shows the spinner; the pull's load does, until it ends.
  bool spinner = false;
  QObject watching;
  QObject::connect(&page->model(), &AccountPageModel::changed, &watching,
                   [&] { spinner = spinner || page->model().state().isLoading; });
  pullDown(*cards);
  EXPECT_TRUE(waitUntil([&] { return spinner; }));
  // The cards of the new data, and the pull over once the load has ended.
  PullToRefresh* pull = cards->findChild<PullToRefresh*>();
  EXPECT_TRUE(waitUntil([&] {
    return !page->model().state().isLoading && shownCards(page) == cards && !pull->isRefreshing();
  }));
}

}  // namespace
