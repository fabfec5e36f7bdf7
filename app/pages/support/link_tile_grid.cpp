/*
 * Lays out link tiles in equal columns and forwards their clicks with the link they stand for. The
 * height reported to the parent layout and the positions set on resize use the same column rule
 * and tile height, so they must change together.
 */
#include "pages/support/link_tile_grid.h"

#include <QResizeEvent>

#include "pages/support/more_link_tile.h"

namespace {

constexpr int kColumnGap = 8;
constexpr int kRowGap = 4;

// Rounds up: 7 tiles in 3 columns give 9 / 3 = 3 rows, and no tiles give 0.
int rowsFor(int count, int columns) { return (count + columns - 1) / columns; }

}  // namespace

LinkTileGrid::LinkTileGrid(const QList<MoreLink>& links, WebPictureLoader& pictures,
                           QWidget* parent)
    : QWidget(parent), links_(links) {
  for (const MoreLink& link : links_) {
    auto* tile = new MoreLinkTile(link, pictures, this);
    connect(tile, &MoreLinkTile::clicked, this, [this, link] { emit linkClicked(link); });
    tiles_.append(tile);
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int LinkTileGrid::heightForWidth(int width) const {
  const int rows = rowsFor(int(tiles_.size()), moreLinkColumns(width));
  // Gaps lie between rows, so 3 rows have 2; an empty grid returns early to avoid a negative gap.
  return rows == 0 ? 0 : rows * MoreLinkTile::heightIn(*this) + (rows - 1) * kRowGap;
}

QSize LinkTileGrid::sizeHint() const { return {400, heightForWidth(400)}; }

void LinkTileGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LinkTileGrid::place() {
  const int columns = columnCount();
  // At width 400 there are 4 columns, so a tile is (400 - 24) / 4 = 94 wide.
  const int tileWidth = (width() - (columns - 1) * kColumnGap) / columns;
  const int tileHeight = MoreLinkTile::heightIn(*this);
  for (int i = 0; i < tiles_.size(); ++i)
    tiles_[i]->setGeometry((i % columns) * (tileWidth + kColumnGap),
                           (i / columns) * (tileHeight + kRowGap), tileWidth, tileHeight);
}
