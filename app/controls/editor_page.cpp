/*
 * Connects an EditorSession to a list view, an empty-state label and the title bar's buttons.
 * setSession builds the model and delegate, and from then on changed() brings rows, visible body
 * and actions in line with the session. Taps, mark clicks and buttons only call the session or
 * open a dialog; they do not refresh the page themselves, so the subclass has to call changed()
 * when the session's state changes. Back requests go through leave(), which closes the page with
 * the session's result.
 */
#include "controls/editor_page.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/editor_list_model.h"
#include "controls/editor_row_delegate.h"
#include "controls/editor_session.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_route.h"
#include "controls/page_title_bar.h"
#include "controls/pop_guard.h"
#include "controls/tip_dialog.h"

namespace {

QToolButton* iconAction(const QString& name, char32_t glyph) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  // An icon button has no text, so its name also serves as the accessible name.
  button->setAccessibleName(name);
  bindIcon(*button, glyph, &ColorScheme::onSurfaceVariant);
  return button;
}

QPushButton* textAction(const QString& name, UiText text) {
  auto* button = new QPushButton;
  button->setObjectName(name);
  bindText(*button, std::move(text));
  return button;
}

}  // namespace

EditorPage::EditorPage(UiText title, Navigator& navigator, QWidget* parent)
    : QWidget(parent),
      navigator_(navigator),
      bar_(new PageTitleBar(std::move(title), true, this)),
      body_(new QStackedWidget(this)),
      list_(new QListView) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(body_, 1);
  auto* empty = new QLabel(body_);
  empty->setObjectName(QStringLiteral("emptyState"));
  empty->setAlignment(Qt::AlignCenter);
  bindText(*empty, &AppMessages::noData);
  bindFont(*empty, TextRole::bodyMedium, QFont::Bold);
  // The order of the two addWidget calls fixes the indexes that changed() uses: 0 for the empty
  // state, 1 for the rows.
  body_->addWidget(empty);
  auto* rows = new QWidget(body_);
  auto* rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(16, 16, 16, 0);
  // The list was created without a parent; adding it to this layout makes it a child of rows,
  // which then owns it.
  rowsLayout->addWidget(list_);
  body_->addWidget(rows);
  list_->setObjectName(QStringLiteral("editorRows"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  new PopGuard(
      this, [this] { return leave(); }, &navigator_.backBlock());
}

// The session is kept by pointer and must outlive its use by the page and the model. A second call
// would connect clicked again, and one tap would then run tapRow twice.
void EditorPage::setSession(EditorSession& session) {
  session_ = &session;
  model_ = new EditorListModel(session, this);
  auto* delegate = new EditorRowDelegate(list_);
  list_->setModel(model_);
  list_->setItemDelegate(delegate);
  const bool editable = session.isEditable();
  list_->setDragEnabled(editable);
  list_->setAcceptDrops(editable);
  list_->setDropIndicatorShown(editable);
  list_->setDragDropMode(editable ? QAbstractItemView::InternalMove
                                  : QAbstractItemView::NoDragDrop);
  list_->setDefaultDropAction(Qt::MoveAction);
  connect(list_, &QListView::clicked, this,
          [this](const QModelIndex& index) { tapRow(index.row()); });
  // Mouse events of a scroll area are delivered to its viewport, so a filter on the list itself
  // would not see the releases.
  list_->viewport()->installEventFilter(this);
  changed();
}

bool EditorPage::eventFilter(QObject* watched, QEvent* event) {
  // A click on a row's selection mark toggles it instead of tapping the row.
  if (session_ && watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list_->indexAt(position);
    if (index.isValid() &&
        EditorRowDelegate::markRect(list_->visualRect(index)).contains(position)) {
      if (session_->isEditable()) session_->toggle(index.row());
      // The release is swallowed on a read-only page too. The view does not see it and so emits no
      // clicked, which keeps tapRow from acting on the same click.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void EditorPage::changed() {
  if (!session_) return;
  model_->refresh();
  // Chosen after each change, so deleting the last row brings up the empty state and adding one
  // brings the list back.
  body_->setCurrentIndex(session_->count() == 0 ? 0 : 1);
  updateActions();
}

void EditorPage::updateActions() {
  // The buttons are made anew on every call. A read-only session gets none, an active selection
  // gets delete and select all, and otherwise reset appears only when there are changes, followed
  // by add.
  QList<QWidget*> actions;
  if (session_->isEditable()) {
    if (session_->selectionActive()) {
      QToolButton* remove = iconAction(QStringLiteral("deleteSelected"), MaterialIcon::deleteSweep);
      connect(remove, &QToolButton::clicked, this, [this] { session_->deleteSelected(); });
      QPushButton* all = textAction(QStringLiteral("selectAll"), &AppMessages::selectAll);
      connect(all, &QPushButton::clicked, this, [this] { session_->selectAll(); });
      actions = {remove, all};
    } else {
      if (session_->hasChanges()) {
        QToolButton* reset = iconAction(QStringLiteral("resetChanges"), MaterialIcon::restore);
        connect(reset, &QToolButton::clicked, this, [this] { confirmReset(); });
        actions.append(reset);
      }
      QPushButton* add = textAction(QStringLiteral("addEntry"), &AppMessages::add);
      connect(add, &QPushButton::clicked, this, [this] { editRow(std::nullopt); });
      actions.append(add);
    }
  }
  bar_->setActions(actions);
}

void EditorPage::tapRow(int row) {
  if (!session_->isEditable()) return;
  // While a selection is active a tap anywhere on the row extends or shrinks it; only without one
  // does it open the edit dialog.
  if (session_->selectionActive())
    session_->toggle(row);
  else
    editRow(row);
}

QCoro::Task<bool> EditorPage::leave() {
  // Both paths answer false: either the request only cleared the selection, or the page has been
  // closed here with its result. With two rows selected, the first back clears them and the second
  // closes the page.
  if (!session_->backClearsSelection()) OverlayRoute::close(this, session_->result());
  co_return false;
}

QCoro::Task<> EditorPage::confirmReset() {
  // The caller drops the returned task, and a QCoro coroutine runs on without it. The page may
  // therefore be gone when the dialog ends, and this must not be used after the co_await unless
  // self is still set.
  const QPointer<EditorPage> self(this);
  auto* dialog = new TipDialog(&AppMessages::resetPageChangesTip);
  QCoro::Task<std::optional<bool>> asking = navigator_.overlays().showDialog<bool>(dialog, this);
  const std::optional<bool> answer = co_await std::move(asking);
  // A dialog that ended without a value gives nullopt, which also differs from true, so only an
  // explicit yes resets.
  if (!self || answer != true) co_return;
  self->session_->reset();
}
