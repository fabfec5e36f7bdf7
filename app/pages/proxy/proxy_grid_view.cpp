/*
 * Lays out, scrolls and paints list rows as a grid of equal cells. cellRect turns a row into a
 * viewport rectangle and indexAt does the reverse, so both must use the same padding, spacing and
 * scroll offset. setGrid changes the cell measures and has updateGeometries derive the scroll
 * range from them. paintEvent hands the cells in the dirty area to the delegate and tells a
 * ProxyCardDelegate which rows to forget. While that delegate reports motion, each paint arms a
 * timer for the next one.
 */
#include "pages/proxy/proxy_grid_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "pages/proxy/proxy_card_delegate.h"
#include "pages/proxy/proxy_grid_accessible.h"

namespace {

constexpr int kSpacing = 8;
constexpr int kPadding = 16;
constexpr int kBottomPadding = 96;
// Frame intervals in milliseconds: 50 gives about 20 repaints a second for progress, 16 about 60
// for a fade.
constexpr int kProgressFrame = 50;
constexpr int kFadeFrame = 16;

}  // namespace

ProxyGridView::ProxyGridView(QWidget* parent) : QAbstractItemView(parent) {
  ProxyGridAccessible::install();
  setSelectionMode(NoSelection);
  setEditTriggers(NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(ScrollPerPixel);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  // Single shot, so the animation stops by itself once a paint reports no motion and does not arm
  // it again.
  progressTick_.setSingleShot(true);
  progressTick_.setInterval(kProgressFrame);
  connect(&progressTick_, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
}

void ProxyGridView::setGrid(int columns, int cellHeight) {
  // The column count is a divisor in the layout, so it must not fall below 1.
  columns = qMax(1, columns);
  if (columns == columns_ && cellHeight == cellHeight_) return;
  columns_ = columns;
  cellHeight_ = cellHeight;
  updateGeometries();
  viewport()->update();
}

int ProxyGridView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// A viewport 400 wide with 2 columns leaves 400 - 32 - 8 = 360, so 180 per cell. Pixels lost in
// the division stay free at the right, and the lower bound of 1 covers a viewport narrower than
// its padding.
int ProxyGridView::cellWidth() const {
  const int available = viewport()->width() - 2 * kPadding - (columns_ - 1) * kSpacing;
  return qMax(1, available / columns_);
}

int ProxyGridView::contentHeight() const {
  // Rounds up to count a partly filled line: 5 rows in 2 columns make 3 lines. At cell height 60
  // the content is then 16 + 180 + 16 + 96 = 308 high.
  const int lines = (rowCount() + columns_ - 1) / columns_;
  return kPadding + lines * cellHeight_ + qMax(0, lines - 1) * kSpacing + kBottomPadding;
}

QRect ProxyGridView::cellRect(int row) const {
  const int line = row / columns_;
  const int column = row % columns_;
  return QRect(kPadding + column * (cellWidth() + kSpacing),
               kPadding + line * (cellHeight_ + kSpacing) - verticalOffset(), cellWidth(),
               cellHeight_);
}

QRect ProxyGridView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  return cellRect(index.row());
}

void ProxyGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const QRect rect = visualRect(index);
  // Adding the offset turns the viewport position back into a content position, which is what the
  // scroll bar's value measures.
  const int top = rect.top() + verticalOffset();
  const int height = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  switch (hint) {
    case PositionAtTop:
      bar->setValue(top - kPadding);
      return;
    case PositionAtBottom:
      bar->setValue(top + cellHeight_ - height + kPadding);
      return;
    case PositionAtCenter:
      bar->setValue(top - (height - cellHeight_) / 2);
      return;
    // Moves only when an edge of the card is cut off, and a cut-off top takes precedence.
    case EnsureVisible:
      if (rect.top() < 0)
        bar->setValue(top - kPadding);
      else if (rect.bottom() >= height)
        bar->setValue(top + cellHeight_ - height + kPadding);
      return;
  }
}

QModelIndex ProxyGridView::indexAt(const QPoint& point) const {
  if (!model()) return {};
  const int y = point.y() + verticalOffset() - kPadding;
  const int x = point.x() - kPadding;
  // Checked before dividing, since integer division rounds towards zero and would put a point in
  // the left padding into column 0.
  if (x < 0 || y < 0) return {};
  const int column = x / (cellWidth() + kSpacing);
  const int line = y / (cellHeight_ + kSpacing);
  // The remainder tells a card from the gap after it: with cells 180 wide, x = 185 leaves 185 of
  // 188 and lies in the gap.
  if (column >= columns_ || x % (cellWidth() + kSpacing) >= cellWidth() ||
      y % (cellHeight_ + kSpacing) >= cellHeight_)
    return {};
  const int row = line * columns_ + column;
  return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void ProxyGridView::reset() {
  // Rows are about to stand for other proxies, so the delegate's per-row memory must go before the
  // base class reacts.
  forgetShownDelays();
  QAbstractItemView::reset();
}

void ProxyGridView::rowsInserted(const QModelIndex& parent, int start, int end) {
  forgetShownDelays();
  QAbstractItemView::rowsInserted(parent, start, end);
}

void ProxyGridView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  forgetShownDelays();
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ProxyGridView::forgetShownDelays() {
  if (auto* cards = qobject_cast<ProxyCardDelegate*>(itemDelegate())) cards->forgetRows();
}

QModelIndex ProxyGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  Q_UNUSED(modifiers);
  const int count = rowCount();
  if (count == 0) return {};
  // With no current card, movement starts from row 0.
  int row = currentIndex().isValid() ? currentIndex().row() : 0;
  switch (action) {
    case MoveLeft:
    case MovePrevious:
      --row;
      break;
    case MoveRight:
    case MoveNext:
      ++row;
      break;
    case MoveUp:
      row -= columns_;
      break;
    case MoveDown:
      row += columns_;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = count - 1;
      break;
    case MovePageUp:
      // A page is the number of line steps that fit: 300 high with steps of 68 gives 4 lines, at
      // least one.
      row -= columns_ * qMax(1, viewport()->height() / (cellHeight_ + kSpacing));
      break;
    case MovePageDown:
      row += columns_ * qMax(1, viewport()->height() / (cellHeight_ + kSpacing));
      break;
  }
  // Clamps instead of wrapping: moving down from row 4 of 5 in 2 columns gives 6 and ends at 4.
  return model()->index(qBound(0, row, count - 1), 0, rootIndex());
}

int ProxyGridView::verticalOffset() const { return verticalScrollBar()->value(); }

bool ProxyGridView::isIndexHidden(const QModelIndex& index) const {
  Q_UNUSED(index);
  return false;
}

// Does nothing, because the chosen card is marked by the model's data and not by the view's
// selection.
void ProxyGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  Q_UNUSED(rect);
  Q_UNUSED(flags);
}

QRegion ProxyGridView::visualRegionForSelection(const QItemSelection& selection) const {
  Q_UNUSED(selection);
  return {};
}

void ProxyGridView::updateGeometries() {
  QScrollBar* bar = verticalScrollBar();
  bar->setSingleStep(cellHeight_ + kSpacing);
  bar->setPageStep(viewport()->height());
  bar->setRange(0, qMax(0, contentHeight() - viewport()->height()));
  QAbstractItemView::updateGeometries();
}

void ProxyGridView::paintEvent(QPaintEvent* event) {
  if (!model()) return;
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int count = rowCount();
  const int step = cellHeight_ + kSpacing;
  const int firstLine = qMax(0, (area.top() + verticalOffset() - kPadding) / step);
  const int lastLine = (area.bottom() + verticalOffset() - kPadding) / step;
  auto* cards = qobject_cast<ProxyCardDelegate*>(itemDelegate());
  if (cards) {
    cards->resetPaintedMotion();
    // What lies out of view is forgotten: a card coming into view shows its delay at once.
    const int top = qMax(0, (verticalOffset() - kPadding) / step);
    // Measured from the whole viewport and not the dirty area, or a repaint of one card would make
    // the delegate forget its visible neighbours. In the example above with 2 columns, rows 2 to
    // 11 are kept.
    const int bottom = (viewport()->height() + verticalOffset() - kPadding) / step;
    cards->forgetRowsOutside(top * columns_, (bottom + 1) * columns_ - 1);
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
  for (int line = firstLine; line <= lastLine; ++line)
    for (int column = 0; column < columns_; ++column) {
      const int row = line * columns_ + column;
      // Leaves only the inner loop; later lines stop at their first column in the same way.
      if (row >= count) break;
      option.rect = cellRect(row);
      if (!option.rect.intersects(area)) continue;
      option.state = QStyle::State_Enabled;
      if (underMouse() && option.rect.contains(mouse)) option.state |= QStyle::State_MouseOver;
      itemDelegate()->paint(&painter, option, model()->index(row, 0, rootIndex()));
    }
  // Read after the loop, so it reflects the cards just painted. A fade takes the shorter interval
  // even if progress is showing too.
  if (cards && (cards->paintedProgress() || cards->paintedFade()) && isVisible())
    progressTick_.start(cards->paintedFade() ? kFadeFrame : kProgressFrame);
}
