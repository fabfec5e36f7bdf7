#include "pages/store/scroll_column.h"

#include <QHBoxLayout>
#include <QScrollArea>

QScrollArea* makeScrollColumn(QWidget* column, int maxWidth, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget(scroll);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  column->setMaximumWidth(maxWidth);
  // Expanding, so that the alignment below centres it at its full width.
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(column, 1);
  scroll->setWidget(holder);
  // The column keeps its maximum width and the rest of the row stays empty on both sides.
  row->setAlignment(column, Qt::AlignHCenter);
  return scroll;
}
