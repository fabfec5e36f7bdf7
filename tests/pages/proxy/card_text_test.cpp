/*
 * Checks that text drawn through CardTextCache equals, pixel for pixel, the same text drawn by
 * drawElidedLines(). Both go through drawn(), which gives each a new white image of the same size,
 * so only the text can make them differ. One cache serves all the cases in turn, so each draw
 * meets whatever the draw before it left behind.
 */
#include "pages/proxy/card_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage drawn(const std::function<void(QPainter&)>& draw) {
  QImage image(240, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter);
  return image;
}

// A kept layout draws what a fresh one draws, whatever changed between two draws: the text, the
// rect, the font, the lines, the alignment or the pen.
TEST(CardTextCache, DrawsWhatAFreshLayoutDraws) {
  QFont small;
  small.setPixelSize(12);
  QFont large = small;
  large.setPixelSize(16);
  // left() counts UTF-16 units and the flag takes four of them, so left(8) keeps the flag and "
  // Tok".
  const QString name = QString::fromUtf8("\U0001F1EF\U0001F1F5 Tokyo relay 12 · a premium line");
  const struct {
    QRect rect;
    QFont font;
    QString text;
    int lines;
    Qt::Alignment alignment;
    QColor pen;
  } cases[] = {
      {{4, 4, 200, 40}, small, name, 2, Qt::AlignLeft, Qt::black},
      {{4, 4, 200, 40}, small, name, 2, Qt::AlignLeft, Qt::red},
      {{4, 4, 200, 40}, small, name.left(12), 2, Qt::AlignLeft, Qt::black},
      {{10, 2, 120, 40}, small, name, 2, Qt::AlignLeft, Qt::black},
      {{10, 2, 120, 40}, large, name, 2, Qt::AlignLeft, Qt::black},
      {{10, 2, 120, 40}, large, name, 1, Qt::AlignLeft, Qt::black},
      {{10, 2, 120, 40}, large, name.left(8), 1, Qt::AlignRight, Qt::black},
  };
  CardTextCache cache;
  // The second round goes from the last case back to the first, so several inputs change at once
  // and earlier ones return.
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      const auto fresh = drawn([&](QPainter& p) {
        p.setPen(c.pen);
        drawElidedLines(p, c.rect, c.font, c.text, c.lines, c.alignment);
      });
      const auto kept = drawn([&](QPainter& p) {
        p.setPen(c.pen);
        cache.draw(p, c.rect, c.font, c.text, c.lines, c.alignment);
      });
      EXPECT_EQ(kept, fresh) << c.text.toStdString() << " in " << c.rect.width() << " round "
                             << round;
    }
}

}  // namespace
