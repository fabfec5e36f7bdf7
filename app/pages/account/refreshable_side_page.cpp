/*
 * Puts a reloadable page and its Refresh action into a sheet scaffold and runs the reload as a
 * coroutine. The action's refreshing flag is the one record of a running reload: refresh() sets
 * it, and the settle callback clears it.
 */
#include "pages/account/refreshable_side_page.h"

#include <QHBoxLayout>
#include <QPointer>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/navigator.h"
#include "controls/refresh_action.h"
#include "pages/account/reloadable_page.h"

namespace {

// Both objects can be destroyed during the reload, so they come as QPointers; settle holds a raw
// `this` and must not run without the frame.
QCoro::Task<> reloadThenSettle(QPointer<RefreshableSidePage> frame, QPointer<ReloadablePage> page,
                               std::function<void()> settle) {
  if (page) co_await page->reload();
  if (frame) settle();
}

}  // namespace

RefreshableSidePage::RefreshableSidePage(SheetType type, UiText title, ReloadablePage* page,
                                         QWidget* parent)
    : QWidget(parent), page_(page), action_(new RefreshAction) {
  connect(action_, &RefreshAction::triggered, this, &RefreshableSidePage::refresh);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AdaptiveSheetScaffold(type, page, title, {action_}, this));
}

bool RefreshableSidePage::isRefreshing() const { return action_->isRefreshing(); }

void RefreshableSidePage::refresh() {
  // A second call during a reload is dropped.
  if (action_->isRefreshing()) return;
  action_->setRefreshing(true);
  reloadThenSettle(this, page_, [this] { action_->setRefreshing(false); });
}

void openRefreshableSidePage(Navigator& navigator, QObject* owner, UiText title,
                             std::function<ReloadablePage*()> makePage, int maxWidth) {
  SheetBuilder builder = [title, makePage](SheetType type) -> QWidget* {
    return new RefreshableSidePage(type, title, makePage());
  };
  navigator.showSidePage({maxWidth, true, false}, builder, owner);
}
