/*
 * Holds the list's height at the sum of its row heights and measures again when rows come, go,
 * reset or are rearranged, which leaves all scrolling to the surrounding page.
 */
#include "pages/profiles/fitted_list_view.h"

FittedListView::FittedListView(QWidget* parent) : QListView(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
}

void FittedListView::setModel(QAbstractItemModel* model) {
  QListView::setModel(model);
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model, signal, this, &FittedListView::refit);
  connect(model, &QAbstractItemModel::modelReset, this, &FittedListView::refit);
  connect(model, &QAbstractItemModel::layoutChanged, this, &FittedListView::refit);
  // The model may already hold rows, and no signal announces those.
  refit();
}

QSize FittedListView::sizeHint() const {
  int height = 0;
  // With no model or no rows only the frame is left, which is 0 under NoFrame.
  if (model())
    for (int row = 0; row < model()->rowCount(); ++row) height += sizeHintForRow(row);
  return {QListView::sizeHint().width(), height + 2 * frameWidth()};
}

void FittedListView::refit() {
  setFixedHeight(sizeHint().height());
  updateGeometry();
}
