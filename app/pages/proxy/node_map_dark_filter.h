// The dark theme's view of the map tiles: a colour matrix over the 0..255 channels that turns the
// light land dark and keeps the alpha.
#pragma once

#include <QImage>

namespace nodemap {

QImage darkTile(const QImage& tile);

}  // namespace nodemap
