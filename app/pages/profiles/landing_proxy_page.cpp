/*
 * Shows the stored proxies and carries out adding, editing, removing and switching them. store_ is
 * the page's working copy: load() fills it, each change alters it and then calls save(), and
 * rebuild() hands it to the model and picks the visible page of the stack. The operations are
 * coroutines that may outlast the page, so they hold it in a QPointer and check that after
 * waiting, before touching members. Clicks arrive through the event filter on the list's viewport,
 * which asks the delegate what was hit.
 */
#include "pages/profiles/landing_proxy_page.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/action_menu.h"
#include "controls/look.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/menu_action.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/side_page_options.h"
#include "controls/tip_dialog.h"
#include "controls/toolbar_controls.h"
#include "core/app_controller.h"
#include "l10n/message_catalogue.h"
#include "pages/profiles/landing_proxy_card_delegate.h"
#include "pages/profiles/landing_proxy_editor_page.h"
#include "pages/profiles/landing_proxy_list_model.h"
#include "pages/profiles/profile_icons.h"

namespace {

constexpr int editorWidth = 400;

QWidget* emptyState() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("landingProxyEmpty"));
  auto* column = new QVBoxLayout(box);
  column->addStretch(1);
  auto* icon = new QLabel;
  bindIcon(*icon, profile_icons::link, &ColorScheme::outline, 64);
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  auto* title = textLabel(&AppMessages::landingProxyNoItems);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* hint = textLabel(&AppMessages::landingProxyAddHint);
  hint->setAlignment(Qt::AlignCenter);
  bindFont(*hint, TextRole::bodySmall);
  bindTextColor(*hint, &ColorScheme::onSurfaceVariant);
  column->addWidget(hint);
  column->addStretch(1);
  return box;
}

QWidget* infoCard() {
  auto* card = new QLabel;
  // The message holds a backslash and an n as two characters; they become a real line break here.
  bindText(*card, [] {
    return appMessages().landingProxyInfo().replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  });
  card->setObjectName(QStringLiteral("landingProxyInfo"));
  card->setWordWrap(true);
  card->setMargin(12);
  bindStyleSheet(*card, QStringLiteral("QLabel { background: {surfaceContainerLow}; color: "
                                       "{onSurfaceVariant}; border-radius: 12px; }"));
  return card;
}

}  // namespace

LandingProxyPage::LandingProxyPage(PageContext& context, LandingProxyStorage storage,
                                   QWidget* parent)
    : QWidget(parent),
      context_(context),
      storage_(std::make_shared<LandingProxyStorage>(storage)),
      body_(new QStackedWidget),
      list_(new QListView),
      model_(new LandingProxyListModel(this)) {
  setObjectName(QStringLiteral("landingProxyPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* progress = new QProgressBar;
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setMaximumWidth(120);
  auto* loadingBox = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loadingBox);
  loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
  // The order of these pages is what rebuild() relies on: 0 loading, 1 empty, 2 the entries.
  body_->addWidget(loadingBox);
  body_->addWidget(emptyState());
  auto* entries = new QWidget;
  auto* entriesLayout = new QVBoxLayout(entries);
  entriesLayout->setContentsMargins(0, 8, 0, 0);
  auto* info = new QWidget;
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->setContentsMargins(16, 0, 16, 4);
  infoLayout->addWidget(infoCard());
  entriesLayout->addWidget(info);
  list_->setObjectName(QStringLiteral("landingProxies"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setResizeMode(QListView::Adjust);
  list_->setItemDelegate(new LandingProxyCardDelegate(list_));
  list_->setModel(model_);
  // The cards' buttons are only painted, so clicks are caught on the viewport, where the list
  // receives its mouse events.
  list_->viewport()->installEventFilter(this);
  entriesLayout->addWidget(list_, 1);
  body_->addWidget(entries);
  scaffold_ = new PageScaffold(&AppMessages::landingProxy, body_, true, this);
  layout->addWidget(scaffold_);
  rebuild();
  // Dropping a QCoro task does not stop its coroutine, so the load runs on after the constructor
  // returns.
  auto loading = load();
}

QCoro::Task<> LandingProxyPage::load() {
  QPointer<LandingProxyPage> self(this);
  // This copy of the pointer lives in the coroutine's frame and keeps the storage alive, while
  // storage_ goes with the page.
  const std::shared_ptr<LandingProxyStorage> storage = storage_;
  QCoro::Task<LandingProxyLoad> loading = storage->loadLandingProxyStore();
  const LandingProxyLoad loaded = co_await std::move(loading);
  if (!self) co_return;
  store_ = loaded.store;
  // Cleared on a failed load too: the page then shows the message and whatever store came with the
  // result.
  loading_ = false;
  if (!loaded.readable()) context_.overlay.showMessage(loaded.error, this);
  rebuild();
}

void LandingProxyPage::rebuild() {
  // The model has a copy of its own, so a change to store_ shows only after this.
  model_->setStore(store_);
  body_->setCurrentIndex(loading_ ? 0 : store_.items.isEmpty() ? 1 : 2);
  if (loading_) {
    // Nothing can be added while loading, since the arriving store would replace store_ and the
    // new entry with it.
    scaffold_->setActions({});
    return;
  }
  auto* add = textButton(&AppMessages::add);
  add->setObjectName(QStringLiteral("addLandingProxy"));
  makeToolbarTonalButton(*add);
  connect(add, &QPushButton::clicked, this, [this] { auto adding = edit(std::nullopt); });
  scaffold_->setActions({add});
}

QCoro::Task<bool> LandingProxyPage::save() {
  QPointer<LandingProxyPage> self(this);
  const std::shared_ptr<LandingProxyStorage> storage = storage_;
  // store_ is passed before the first wait, while the page is sure to exist.
  QCoro::Task<QString> saving = storage->saveLandingProxyStore(store_);
  const QString error = co_await std::move(saving);
  if (self && !error.isEmpty()) context_.overlay.showMessage(error, this);
  // The result is a local, so the caller learns it even when the page is gone.
  co_return error.isEmpty();
}

QCoro::Task<> LandingProxyPage::toggle(LandingProxy proxy) {
  QPointer<LandingProxyPage> self(this);
  // Taken before waiting, since context_ belongs to the page and the restart goes ahead even if
  // the page has closed.
  AppController& controller = context_.controller;
  // Only one proxy can be in use: switching one on replaces the other's id, and pressing the one
  // in use clears it.
  store_.activeId = store_.isActive(proxy) ? std::nullopt : std::optional<QString>(proxy.id);
  QCoro::Task<bool> saving = save();
  const bool saved = co_await std::move(saving);
  if (self) rebuild();
  if (!saved) co_return;
  co_await controller.restartCore();
}

QCoro::Task<> LandingProxyPage::remove(LandingProxy proxy) {
  QPointer<LandingProxyPage> self(this);
  AppController& controller = context_.controller;
  const QString name = proxy.label.isEmpty() ? proxy.ip : proxy.label;
  auto* tip = new TipDialog([name] { return appMessages().landingProxyDeleteConfirm(name); },
                            &AppMessages::delete_, TipDialog::Answers::cancelOrDelete);
  QCoro::Task<std::optional<bool>> asking = context_.overlay.showDialog<bool>(tip, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // A dismissed dialog gives no answer, which compares unequal to true and so counts as a refusal.
  if (!self || answer != true) co_return;
  // Read after the dialog, so that it reflects the current state, and before the id is cleared
  // below.
  const bool wasInUse = store_.isActive(proxy);
  store_.items.removeIf([&](const LandingProxy& entry) { return entry.id == proxy.id; });
  if (wasInUse) store_.activeId.reset();
  QCoro::Task<bool> saving = save();
  const bool saved = co_await std::move(saving);
  // Needs no check of self: controller is a local reference, and only a proxy that was in use
  // concerns the core.
  if (saved && wasInUse) co_await controller.restartCore();
  if (self) rebuild();
}

QCoro::Task<> LandingProxyPage::edit(std::optional<LandingProxy> proxy) {
  QPointer<LandingProxyPage> self(this);
  SidePageOptions options;
  options.maxWidth = editorWidth;
  options.blurBackground = true;
  const SheetBuilder builder = [proxy](SheetType) { return new LandingProxyEditorPage(proxy); };
  QCoro::Task<std::optional<QVariant>> editing =
      context_.navigator.showSidePage(options, builder, this);
  const std::optional<QVariant> result = co_await std::move(editing);
  // Closing the editor without saving gives no value or one of another type, and nothing changes.
  if (!self || !result || !result->canConvert<LandingProxy>()) co_return;
  const auto edited = result->value<LandingProxy>();
  if (proxy) {
    const auto found =
        std::find_if(store_.items.begin(), store_.items.end(),
                     [&](const LandingProxy& entry) { return entry.id == edited.id; });
    // The entry is looked up only after the editor closes; if its id is gone by then, the edit is
    // dropped.
    if (found == store_.items.end()) co_return;
    *found = edited;
  } else {
    // New entries go to the end and are not switched on.
    store_.items.append(edited);
  }
  QCoro::Task<bool> saving = save();
  co_await std::move(saving);
  if (self) rebuild();
}

QCoro::Task<> LandingProxyPage::openMenu(int row) {
  QPointer<LandingProxyPage> self(this);
  // A copy, because the row may mean another entry by the time a choice is made.
  const LandingProxy proxy = model_->entry(row);
  const AppMessages m = appMessages();
  const Look look = lookOf(*this);
  QList<MenuAction> actions;
  actions.append({m.edit(),
                  [self, proxy] {
                    if (self) auto editing = self->edit(proxy);
                  },
                  MaterialIcon::icon(profile_icons::edit, look.color(&ColorScheme::onSurface)),
                  {}});
  actions.append({m.delete_(),
                  [self, proxy] {
                    if (self) auto removing = self->remove(proxy);
                  },
                  MaterialIcon::icon(profile_icons::remove, look.color(&ColorScheme::error)),
                  {},
                  true});
  // visualRect() is in viewport coordinates, so the menu opens at the painted button's top left
  // corner.
  QCoro::Task<std::optional<QVariant>> opening = ActionMenu::open(
      context_.overlay, list_->viewport(), actions,
      LandingProxyCardDelegate::menuRect(list_->visualRect(model_->index(row))).topLeft());
  co_await std::move(opening);
}

bool LandingProxyPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list_->indexAt(position);
    if (index.isValid()) {
      switch (LandingProxyCardDelegate::partAt(list_->visualRect(index), position)) {
        case LandingProxyCardDelegate::Part::menu: {
          auto opening = openMenu(index.row());
          // The release is consumed, so the list does not handle it as a click as well.
          return true;
        }
        case LandingProxyCardDelegate::Part::toggle: {
          // toggle() takes the entry by value, as the model may be reset while it waits.
          auto toggling = toggle(model_->entry(index.row()));
          return true;
        }
        case LandingProxyCardDelegate::Part::none:
          break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}
