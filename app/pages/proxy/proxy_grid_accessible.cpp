/*
 * Presents a painted proxy grid to assistive technology as a list of card items. Qt asks the
 * installed factory for an interface to a ProxyGridView, and that interface makes one card
 * interface per row the first time the row is requested. The cards hold no data of their own: they
 * keep a row number and a pointer back to the grid interface, and look up the view and the model
 * index again for each query. The grid interface keeps the registered ids by row and deletes the
 * cards when it is destroyed.
 */
#include "pages/proxy/proxy_grid_accessible.h"

#include <QWidget>
#include <QWindow>

#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_grid_view.h"

namespace {

// One card of the grid.
class ProxyCardAccessible : public QAccessibleInterface {
 public:
  ProxyCardAccessible(const ProxyGridAccessible* grid, int row) : grid_(grid), row_(row) {}

  bool isValid() const override {
    const ProxyGridView* view = grid_->view();
    // A card made earlier stays in the grid's cache when the model shrinks, so the row is compared
    // with the present count. With 5 rows left, the card for row 7 is invalid, and it becomes
    // valid again if the model grows past it.
    return view && view->model() && row_ < view->model()->rowCount(view->rootIndex());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_->window(); }
  QAccessibleInterface* parent() const override { return const_cast<ProxyGridAccessible*>(grid_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    const QModelIndex index = this->index();
    switch (kind) {
      case QAccessible::Name:
        return index.data(Qt::DisplayRole).toString();
      case QAccessible::Description:
        return index.data(Qt::AccessibleDescriptionRole).toString();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // visualRect is in viewport coordinates with the scrolling already applied, while accessibility
  // clients expect screen coordinates.
  QRect rect() const override {
    if (!isValid()) return {};
    const ProxyGridView* view = grid_->view();
    const QRect cell = view->visualRect(index());
    return QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const ProxyGridView* view = grid_->view();
    // A card scrolled out of the viewport is not on screen.
    state.invisible =
        !view->isVisible() || !view->viewport()->rect().intersects(view->visualRect(index()));
    state.offscreen = state.invisible;
    // The selection comes from the model's role, since the view itself runs with NoSelection and
    // its selection model says nothing about the chosen proxy.
    state.selected = index().data(ProxyGridModel::SelectedRole).toBool();
    return state;
  }

 private:
  QModelIndex index() const {
    const ProxyGridView* view = grid_->view();
    return view->model()->index(row_, 0, view->rootIndex());
  }

  const ProxyGridAccessible* grid_;
  int row_;
};

QAccessibleInterface* proxyGridFactory(const QString& className, QObject* object) {
  // Returning null lets Qt go on to other factories for other classes.
  if (className != QLatin1String("ProxyGridView")) return nullptr;
  auto* view = qobject_cast<ProxyGridView*>(object);
  return view ? new ProxyGridAccessible(view) : nullptr;
}

}  // namespace

ProxyGridAccessible::ProxyGridAccessible(ProxyGridView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

ProxyGridAccessible::~ProxyGridAccessible() {
  // The cards point back to this object, so they must not outlive it.
  for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
}

void ProxyGridAccessible::install() {
  static const bool installed = [] {
    QAccessible::installFactory(proxyGridFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

// Null once the widget is gone or is no longer a ProxyGridView during its destruction, so callers
// check the result.
ProxyGridView* ProxyGridAccessible::view() const { return qobject_cast<ProxyGridView*>(object()); }

int ProxyGridAccessible::childCount() const {
  const ProxyGridView* grid = view();
  return grid && grid->model() ? grid->model()->rowCount(grid->rootIndex()) : 0;
}

QAccessibleInterface* ProxyGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  const auto cell = cells_.constFind(index);
  // The cache is keyed by row and not by proxy: after a reset the same interface speaks for
  // whatever proxy now stands in that row.
  if (cell != cells_.cend()) return QAccessible::accessibleInterface(*cell);
  auto* made = new ProxyCardAccessible(this, index);
  cells_.insert(index, QAccessible::registerAccessibleInterface(made));
  return made;
}

int ProxyGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell)
    if (cell.value() == id) return cell.key();
  return -1;
}

QAccessibleInterface* ProxyGridAccessible::childAt(int x, int y) const {
  const ProxyGridView* grid = view();
  if (!grid) return nullptr;
  // A point in the gaps or the padding gives an invalid index, and so no child.
  const QModelIndex index = grid->indexAt(grid->viewport()->mapFromGlobal(QPoint(x, y)));
  return index.isValid() ? child(index.row()) : nullptr;
}
