/*
 * Empties a layout, deleting its items at once and their widgets later, from the event loop.
 */
#include "controls/clear_layout.h"

#include <QLayout>
#include <QWidget>

void retireWidget(QWidget& widget) {
  widget.hide();
  // Until it is deleted, the widget can no longer be found by its old name.
  widget.setObjectName(QString());
  widget.deleteLater();
}

void clearLayout(QLayout& layout) {
  while (QLayoutItem* item = layout.takeAt(0)) {
    if (QWidget* widget = item->widget()) retireWidget(*widget);
    delete item;
  }
}
