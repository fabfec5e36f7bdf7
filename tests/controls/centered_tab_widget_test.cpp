#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "controls/centered_tab_widget.h"
#include "test_support.h"

namespace {

// Each tab's icon sits right before its label, the two centred together in the tab.
TEST(CenteredTabBar, TheIconSitsBesideItsCentredLabel) {
  CenteredTabWidget tabs;
  tabs.setDocumentMode(true);
  tabs.tabBar()->setExpanding(true);
  tabs.setStyleSheet(
      QStringLiteral("QTabBar::tab { background: white; color: black; border: "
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

// Labels too long to stand side by side: the tabs share the bar's width, each label wraps onto
// two whole lines (no ellipsis), the bar grows to hold them and neither scrolls nor reaches past
// its place; a wider place puts them back on one line.
TEST(CenteredTabBar, LongLabelsWrapInsteadOfWideningTheBar) {
  CenteredTabWidget tabs;
  tabs.setDocumentMode(true);
  tabs.tabBar()->setExpanding(true);
  tabs.setStyleSheet(QStringLiteral("QTabBar::tab { border: none; padding: 10px 12px; }"));
  QPixmap red(18, 18);
  red.fill(Qt::red);
  tabs.setIconSize(QSize(18, 18));
  tabs.addTab(new QLabel, QIcon(red), QStringLiteral("Список кодов приглашения"));
  tabs.addTab(new QLabel, QIcon(red), QStringLiteral("История комиссий"));
  tabs.resize(1000, 300);
  tabs.show();
  auto* bar = static_cast<CenteredTabBar*>(tabs.tabBar());
  // Shown, the bar takes the height its one-line tabs ask for.
  ASSERT_TRUE(waitUntil([&] {
    return bar->isVisible() && bar->labelLines(0).size() == 1 &&
           bar->height() == bar->sizeHint().height();
  }));
  const int oneLine = bar->height();

  // Room in each tab for its longest line beside the icon and the padding.
  const QFontMetrics metrics = tabs.fontMetrics();
  const int overheads = bar->sizeHint().width() - metrics.horizontalAdvance(bar->tabText(0)) -
                        metrics.horizontalAdvance(bar->tabText(1));
  const int narrow = overheads + 2 * metrics.horizontalAdvance(QStringLiteral("Список кодов")) + 8;
  tabs.resize(narrow, 300);
  ASSERT_TRUE(waitUntil([&] { return bar->labelLines(0).size() == 2; }));
  EXPECT_LE(tabs.minimumSizeHint().width(), narrow);
  EXPECT_LE(bar->tabRect(1).right(), bar->width());
  for (const QToolButton* scroll : bar->findChildren<QToolButton*>())
    EXPECT_FALSE(scroll->isVisible()) << "the bar scrolls";
  for (int index = 0; index < 2; ++index)
    for (const QString& line : bar->labelLines(index))
      EXPECT_FALSE(line.endsWith(QChar(0x2026))) << line.toStdString();
  EXPECT_TRUE(waitUntil([&] { return bar->height() >= oneLine + tabs.fontMetrics().height(); }));

  tabs.resize(1000, 300);
  EXPECT_TRUE(
      waitUntil([&] { return bar->labelLines(0).size() == 1 && bar->height() == oneLine; }));
}

}  // namespace
