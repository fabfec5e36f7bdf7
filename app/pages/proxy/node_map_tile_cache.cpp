#include "pages/proxy/node_map_tile_cache.h"

#include <QtConcurrent>
#include <utility>

#include "pages/proxy/node_map_dark_filter.h"

namespace {

QImage transparentTile() {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Palette tiles stay one byte a pixel, a quarter of their size in full colour.
QImage decodedTile(const QString& path) {
  QImage image(path);
  if (image.isNull()) return transparentTile();
  if (image.format() == QImage::Format_Indexed8) return image;
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// In kilobytes of decoded images, light and dark: a large viewport's tiles at a fractional zoom
// fit with room for the ones around it.
constexpr int keptKilobytes = 24 * 1024;

int kilobytesOf(const QImage& light, const QImage& dark) {
  return int((light.sizeInBytes() + dark.sizeInBytes()) / 1024) + 1;
}

}  // namespace

NodeMapTileCache::NodeMapTileCache(std::function<void(const NodeMapTileId& id)> ready,
                                   QString pattern)
    : ready_(std::move(ready)), pattern_(std::move(pattern)), entries_(keptKilobytes) {}

QString NodeMapTileCache::pathOf(const NodeMapTileId& id) const {
  QString path = pattern_;
  return path.replace(QLatin1String("{z}"), QString::number(id.zoom))
      .replace(QLatin1String("{x}"), QString::number(id.x))
      .replace(QLatin1String("{y}"), QString::number(id.y));
}

std::optional<QImage> NodeMapTileCache::cachedTile(const NodeMapTileId& id, bool dark) const {
  const Entry* entry = entries_.object(id);
  if (entry == nullptr) return std::nullopt;
  const QImage& image = dark ? entry->dark : entry->light;
  if (image.isNull()) return std::nullopt;
  return image;
}

std::optional<QImage> NodeMapTileCache::tile(const NodeMapTileId& id, bool dark) {
  if (std::optional<QImage> image = cachedTile(id, dark)) return image;
  const Request request{id, dark};
  if (pending_.contains(request)) return std::nullopt;
  pending_.insert(request);
  const Entry* entry = entries_.object(id);
  // Decoding and filtering take a few milliseconds a tile: the UI thread only draws the result.
  QFuture<Entry> made = entry ? QtConcurrent::run([light = entry->light] {
    return Entry{light, nodemap::darkTile(light)};
  })
                              : QtConcurrent::run([path = pathOf(id), dark] {
                                  QImage light = decodedTile(path);
                                  return Entry{light, dark ? nodemap::darkTile(light) : QImage()};
                                });
  made.then(&context_, [this, request](const Entry& result) { store(request, result); });
  return std::nullopt;
}

void NodeMapTileCache::store(const Request& request, const Entry& made) {
  pending_.remove(request);
  Entry kept = made;
  if (const Entry* entry = entries_.object(request.id)) {
    kept.light = entry->light;
    kept.dark = entry->dark.isNull() ? made.dark : entry->dark;
  }
  const int cost = kilobytesOf(kept.light, kept.dark);
  entries_.insert(request.id, new Entry(std::move(kept)), cost);
  if (ready_) ready_(request.id);
}
