#include "pages/account/refreshable_side_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/navigator.h"
#include "pages/account/reloadable_page.h"

namespace {

constexpr char32_t kRefreshIcon = 0xE5D5;

QCoro::Task<> reloadThenSettle(QPointer<RefreshableSidePage> frame, QPointer<ReloadablePage> page,
                               std::function<void()> settle) {
  if (page) co_await page->reload();
  if (frame) settle();
}

}  // namespace

RefreshableSidePage::RefreshableSidePage(SheetType type, UiText title, ReloadablePage* page,
                                         QWidget* parent)
    : QWidget(parent), page_(page) {
  auto* action = new QWidget;
  auto* row = new QHBoxLayout(action);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new QToolButton(action);
  button_->setObjectName(QStringLiteral("refresh"));
  bindToolTip(*button_, &AppMessages::refresh);
  bindIcon(*button_, kRefreshIcon, &ColorScheme::onSurface);
  row->addWidget(button_);
  ring_ = new CircularProgress(20, 2, action);
  ring_->setColorRole(&ColorScheme::primary);
  ring_->hide();
  row->addWidget(ring_);
  connect(button_, &QToolButton::clicked, this, &RefreshableSidePage::refresh);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AdaptiveSheetScaffold(type, page, title, {action}, this));
}

void RefreshableSidePage::refresh() {
  if (refreshing_) return;
  showRefreshing(true);
  reloadThenSettle(this, page_, [this] { showRefreshing(false); });
}

void RefreshableSidePage::showRefreshing(bool refreshing) {
  refreshing_ = refreshing;
  button_->setVisible(!refreshing);
  ring_->setVisible(refreshing);
}

void openRefreshableSidePage(Navigator& navigator, QObject* owner, UiText title,
                             std::function<ReloadablePage*()> makePage, int maxWidth) {
  SheetBuilder builder = [title, makePage](SheetType type) -> QWidget* {
    return new RefreshableSidePage(type, title, makePage());
  };
  navigator.showSidePage({maxWidth, true, false}, builder, owner);
}
