/*
 * Stacks the given widgets in a column inside a frameless scroll area without a horizontal bar.
 */
#include "pages/settings/padded_list_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int bottomSpace = 16;

}  // namespace

QScrollArea* paddedListView(const QList<QWidget*>& items) {
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("settingsList"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, bottomSpace);
  layout->setSpacing(0);
  for (QWidget* item : items) layout->addWidget(item);
  // Takes up the spare height when the items are shorter than the viewport, so they stay at the
  // top.
  layout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(column);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return scroll;
}
