/*
 * Computes, from sizes alone, the rectangle an overlay's content gets in its layer. Nothing is
 * stored between calls, so a caller asks again whenever the area or the content changes size.
 */
#include "controls/overlay_placement.h"

#include <algorithm>

namespace {

int clampStart(int start, int length, int available) {
  // The outer max wins: a panel of 500 in 400 available gives -100, so it starts at 0 and its far
  // end is cut off.
  return std::max(0, std::min(start, available - length));
}

}  // namespace

QRect OverlayPlacement::dialog(QSize area, QSize wanted) {
  const int width = std::min(wanted.width(), std::max(0, area.width() - 2 * dialogMargin));
  const int height = std::min(wanted.height(), std::max(0, area.height() - 2 * dialogMargin));
  return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

QRect OverlayPlacement::sideSheet(QSize area, QSize wanted, int maxWidth) {
  const int width = std::min({wanted.width(), maxWidth, area.width()});
  return QRect(area.width() - width, 0, width, area.height());
}

QRect OverlayPlacement::bottomSheet(QSize area, int wantedHeight, bool scrollControlled) {
  // In whole pixels: an area 800 high allows 450. A lower wanted height is kept.
  const int limit = scrollControlled ? area.height() : area.height() * 9 / 16;
  const int height = std::min(wantedHeight, limit);
  const int width = std::min(area.width(), bottomSheetMaximumWidth);
  return QRect((area.width() - width) / 2, area.height() - height, width, height);
}

QRect OverlayPlacement::popup(QSize area, QSize panel, QPoint topRight) {
  const int x = clampStart(topRight.x() - panel.width(), panel.width(), area.width());
  const int y = clampStart(topRight.y(), panel.height(), area.height());
  return QRect(QPoint(x, y), panel);
}
