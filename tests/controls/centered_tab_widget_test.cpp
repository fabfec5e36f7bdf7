#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "controls/centered_tab_widget.h"
#include "test_support.h"

namespace {

// Each tab's icon sits right before its label, the two centred together in the tab.
TEST(CenteredTabBar, TheIconSitsBesideItsCentredLabel) {
  CenteredTabWidget tabs;
  tabs.setDocumentMode(true);
  tabs.tabBar()->setExpanding(true);
  tabs.setStyleSheet(QStringLiteral("QTabBar::tab { background: white; color: black; border: "
                                    "none; padding: 10px 12px; }"));
  QPixmap red(18, 18);
  red.fill(Qt::red);
  const QString text = QStringLiteral("Invite Code List");
  tabs.addTab(new QLabel, QIcon(red), text);
  tabs.addTab(new QLabel, QIcon(red), QStringLiteral("Records"));
  tabs.setIconSize(QSize(18, 18));
  tabs.resize(600, 200);
  tabs.show();
  ASSERT_TRUE(waitUntil([&] { return tabs.tabBar()->isVisible(); }));
  const QRect tab = tabs.tabBar()->tabRect(0);
  const QImage image = tabs.tabBar()->grab().toImage();
  int iconLeft = -1;
  for (int x = tab.left(); x <= tab.right() && iconLeft < 0; ++x)
    if (image.pixelColor(x, tab.center().y()) == QColor(Qt::red)) iconLeft = x;
  ASSERT_GE(iconLeft, 0);
  const int group = 18 + CenteredTabBar::iconGap + tabs.fontMetrics().horizontalAdvance(text);
  EXPECT_NEAR(iconLeft, tab.center().x() - group / 2, 4);
  // The label's first ink comes after the icon and the gap, not under the icon.
  int textLeft = -1;
  for (int x = tab.left(); x <= tab.right() && textLeft < 0; ++x)
    for (int y = tab.top(); y <= tab.bottom(); ++y) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel != QColor(Qt::white) && pixel != QColor(Qt::red) && pixel.red() < 128) {
        textLeft = x;
        break;
      }
    }
  EXPECT_GE(textLeft, iconLeft + 18 + CenteredTabBar::iconGap - 2);
}

}  // namespace
