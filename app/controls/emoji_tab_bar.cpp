/*
 * Paints each tab in two steps: the style draws the tab without its label, then the emoji painter
 * draws the label in the style's text area.
 */
#include "controls/emoji_tab_bar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

#include "controls/emoji_painter.h"
#include "controls/look.h"

void EmojiTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const Look look = lookOf(*this);
  for (int index = 0; index < count(); ++index) {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    // The label is kept aside and cleared in the option, or the style would draw it too.
    const QString label = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_TabBarTab, option);
    const QRect area = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
    painter.setPen(look.color(index == currentIndex() ? &ColorScheme::primary
                                                      : &ColorScheme::onSurfaceVariant));
    drawEmojiText(painter, area, Qt::AlignCenter, label);
  }
}
