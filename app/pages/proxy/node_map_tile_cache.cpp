#include "pages/proxy/node_map_tile_cache.h"

#include <utility>

#include "pages/proxy/node_map_dark_filter.h"

namespace {

QImage transparentTile() {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

constexpr int keptTiles = 256;

}  // namespace

NodeMapTileCache::NodeMapTileCache(QString pattern)
    : pattern_(std::move(pattern)), entries_(keptTiles) {}

QImage NodeMapTileCache::tile(const NodeMapTileId& id, bool dark) {
  Entry* entry = entries_.object(id);
  if (entry == nullptr) {
    QString path = pattern_;
    path.replace(QLatin1String("{z}"), QString::number(id.zoom))
        .replace(QLatin1String("{x}"), QString::number(id.x))
        .replace(QLatin1String("{y}"), QString::number(id.y));
    QImage image(path);
    image = image.isNull() ? transparentTile()
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    entry = new Entry{image, {}};
    entries_.insert(id, entry);
  }
  if (!dark) return entry->light;
  if (entry->dark.isNull()) entry->dark = nodemap::darkTile(entry->light);
  return entry->dark;
}
