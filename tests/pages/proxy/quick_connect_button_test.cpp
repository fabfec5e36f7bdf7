#include <gtest/gtest.h>

#include <QPixmap>
#include <QPixmapCache>

#include "pages/proxy/quick_connect_button.h"
#include "state/provider_container.h"

namespace {

// The button repaints with every change of the core's state while the home route shows: a
// repaint puts nothing into the application's pixmap cache, so a picture put there first stays
// through many repaints under a small cache limit.
TEST(QuickConnectButton, RepaintsAddNothingToThePixmapCache) {
  ProviderContainer container;
  QuickConnectButton button(container, [](bool) {});
  button.resize(240, 54);
  const int limit = QPixmapCache::cacheLimit();
  QPixmapCache::clear();
  QPixmapCache::setCacheLimit(64);
  QPixmap first(16, 16);
  first.fill(Qt::red);
  const QPixmapCache::Key key = QPixmapCache::insert(first);
  for (int i = 0; i < 100; ++i) button.grab();
  QPixmap found;
  EXPECT_TRUE(QPixmapCache::find(key, &found));
  QPixmapCache::setCacheLimit(limit);
}

}  // namespace
