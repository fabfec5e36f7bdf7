// The map's asset tiles, decoded on a worker when first asked for and kept with their dark-theme
// filtered copy; the most recently drawn ones stay, up to a memory limit that a viewport's tiles
// stay well under. A tile that cannot be loaded is a 1 x 1 transparent image.
#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "pages/proxy/node_map_tile_layout.h"

class NodeMapTileCache {
 public:
  // `ready` runs on the cache's thread each time a tile that was asked for is there. `pattern`
  // holds {z}, {x} and {y}.
  explicit NodeMapTileCache(
      std::function<void(const NodeMapTileId& id)> ready = {},
      QString pattern = QStringLiteral(":/assets/images/map_tiles/{z}/{x}/{y}.png"));

  // The tile when it is there; otherwise it is made on a worker and this gives nothing.
  std::optional<QImage> tile(const NodeMapTileId& id, bool dark);
  // The tile when it is there, asking for nothing.
  std::optional<QImage> cachedTile(const NodeMapTileId& id, bool dark) const;
  // Whether tiles that were asked for are still on their way.
  bool hasPending() const { return !pending_.isEmpty(); }

 private:
  struct Entry {
    QImage light;
    QImage dark;
  };
  struct Request {
    NodeMapTileId id;
    bool dark = false;

    friend bool operator==(const Request&, const Request&) = default;
    friend size_t qHash(const Request& request, size_t seed = 0) {
      return qHashMulti(seed, request.id, request.dark);
    }
  };

  QString pathOf(const NodeMapTileId& id) const;
  void store(const Request& request, const Entry& made);

  std::function<void(const NodeMapTileId& id)> ready_;
  QString pattern_;
  QCache<NodeMapTileId, Entry> entries_;
  QSet<Request> pending_;
  // Results that come back after the cache went are dropped with it.
  QObject context_;
};
