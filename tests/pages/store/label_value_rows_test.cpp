#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "pages/store/label_value_rows.h"
#include "test_support.h"

namespace {

// A pill value is drawn with round ends: its corners show the card, not the pill.
TEST(LabelValueRows, APillValueHasRoundEnds) {
  QWidget card;
  card.setStyleSheet(QStringLiteral("background: #1976d2;"));
  LabelValueRows rows(card);
  const QColor pill(0x10, 0x14, 0x18);
  QLabel* value = rows.add(QStringLiteral("Status"), QStringLiteral("Waiting payment"),
                           {Qt::white, TextRole::bodySmall, QFont::Bold, false, pill});
  card.resize(360, card.sizeHint().height());
  card.show();
  ASSERT_TRUE(waitUntil([&] { return value->isVisible() && value->height() > 0; }));
  // The card's picture: a label's own picture would fill its corners with its background.
  const QImage image = card.grab().toImage();
  const QRect shape = value->geometry();
  EXPECT_EQ(image.pixelColor(shape.right() - 2, shape.center().y()), pill);
  EXPECT_NE(image.pixelColor(shape.topLeft()), pill);
  EXPECT_NE(image.pixelColor(shape.bottomRight()), pill);
}

}  // namespace
