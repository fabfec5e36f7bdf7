/*
 * Answers Qt's size queries from the button's own layout if it has one, else from QPushButton.
 */
#include "pages/store/tile_button.h"

#include <QLayout>

QSize TileButton::sizeHint() const {
  return layout() ? layout()->totalSizeHint() : QPushButton::sizeHint();
}

QSize TileButton::minimumSizeHint() const {
  return layout() ? layout()->totalMinimumSize() : QPushButton::minimumSizeHint();
}

bool TileButton::hasHeightForWidth() const {
  return layout() ? layout()->hasHeightForWidth() : QPushButton::hasHeightForWidth();
}

int TileButton::heightForWidth(int width) const {
  // A layout whose height does not depend on its width leaves the answer to the base class.
  return layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                   : QPushButton::heightForWidth(width);
}
