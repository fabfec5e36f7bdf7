/*
 * Paints each script as a rounded card with a label, a badge when applied, and two buttons, and
 * tells which of these parts a point falls on. Painting and hit testing both take their rectangles
 * from cardIn, so what is drawn and what reacts stay together. Nothing is kept between calls: the
 * colours, texts and applied state are looked up afresh for each row.
 */
#include "pages/profiles/script_card_delegate.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "controls/material_icon.h"
#include "controls/palette_colors.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/profiles/profile_icons.h"

namespace {

constexpr int sideMargin = 16;
constexpr int verticalMargin = 4;
constexpr int cardRadius = 18;
constexpr int labelRowHeight = 64;
constexpr int buttonRowHeight = 56;
constexpr int buttonHeight = 40;
constexpr int iconButtonSize = 40;
// The least width only; paint works out the real one from the translated text.
constexpr int badgeMinWidth = 96;
// The badge's check mark and gaps around its text.
constexpr int badgeTextStart = 28;
constexpr int badgeTextEnd = 8;

// The parts of one row, in the same coordinates as the row's rectangle.
struct Card {
  QRect card;
  QRect label;
  QRect badge;
  QRect apply;
  QRect edit;
};

// QRect::right() is the last pixel inside, hence the + 1 where a part is set flush right. A row of
// 400 by 128 at the origin gives a card from x 16 to 383, an apply button from 32 to 319 and an
// edit button from 328 to 367, both starting at y 75.
Card cardIn(const QRect& row) {
  Card parts;
  parts.card = row.adjusted(sideMargin, verticalMargin, -sideMargin, -verticalMargin);
  const QRect labelRow(parts.card.left(), parts.card.top(), parts.card.width(), labelRowHeight);
  parts.label = labelRow.adjusted(16, 8, -16, -8);
  parts.badge = QRect(parts.label.right() - badgeMinWidth + 1, parts.label.center().y() - 12,
                      badgeMinWidth, 24);
  const QRect buttonRow(parts.card.left() + 16, labelRow.bottom() + 8, parts.card.width() - 32,
                        buttonHeight);
  parts.edit = QRect(buttonRow.right() - iconButtonSize + 1, buttonRow.top(), iconButtonSize,
                     iconButtonSize);
  parts.apply = QRect(buttonRow.left(), buttonRow.top(), buttonRow.width() - iconButtonSize - 8,
                      buttonHeight);
  return parts;
}

// At most two lines of the label, the second cut with an ellipsis.
QStringList labelLines(const QString& text, const QFontMetrics& metrics, int width) {
  // Counts how many leading characters fit the width, so the break may fall inside a word. If 6 of
  // 10 fit, the first line takes those 6 and the second the other 4; empty text gives one empty
  // line.
  int fits = 0;
  while (fits < text.size() && metrics.horizontalAdvance(text.left(fits + 1)) <= width) ++fits;
  if (fits >= text.size()) return {text};
  return {text.left(fits), metrics.elidedText(text.mid(fits), Qt::ElideRight, width)};
}

}  // namespace

// The height comes to 2 * 4 + 64 + 56 = 128 for every script, and has to agree with the layout in
// cardIn. The width is nominal, since cardIn works from the row's real rectangle.
QSize ScriptCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {1, 2 * verticalMargin + labelRowHeight + buttonRowHeight};
}

// The position must be in the row's coordinates. The buttons are tested first, and what remains of
// the card above their top edge counts as the label. In the 400 by 128 row above, y 70 is still
// label, while x 324 at y 80 lies in the gap between the buttons and is none.
ScriptCardDelegate::Part ScriptCardDelegate::partAt(const QRect& row, QPoint position) {
  const Card parts = cardIn(row);
  if (parts.apply.contains(position)) return Part::apply;
  if (parts.edit.contains(position)) return Part::edit;
  if (parts.card.contains(position) && position.y() < parts.apply.top()) return Part::label;
  return Part::none;
}

QRect ScriptCardDelegate::actionRect(const QRect& row) { return cardIn(row).apply; }

void ScriptCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // Without a widget there is no theme to ask, so a default scheme is used.
  const ColorScheme scheme = option.widget ? themeSchemeOf(*option.widget) : ColorScheme{};
  const QColor onSurface = QColor::fromRgba(scheme.onSurface);
  const QColor primary = QColor::fromRgba(scheme.primary);
  const Card parts = cardIn(option.rect);
  const bool applied = index.data(AppliedRole).toBool();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(parts.card), cardRadius, cardRadius);
  painter->fillPath(card, QColor::fromRgba(scheme.surfaceContainerLow));
  // The hover tint is a thin layer over the card's colour, painted before any text so that it does
  // not dim it.
  if (option.state & QStyle::State_MouseOver)
    painter->fillPath(card, PaletteColors::withAlpha(onSurface, 12));

  QFont labelFont = option.font;
  labelFont.setPointSizeF(labelFont.pointSizeF() * 1.15);
  painter->setFont(labelFont);
  painter->setPen(onSurface);
  const QFontMetrics metrics(labelFont);
  // The badge widens for a longer translation, up to half the label row.
  const QString appliedText = appMessages().applied();
  const QFontMetricsF badgeMetrics(option.font, painter->device());
  QRect badge = parts.badge;
  // Only the left edge moves, so the badge stays flush right. A text 50 wide needs 28 + 50 + 8 =
  // 86 and gets the minimum of 96; one 100 wide gets 136 if half the label allows it. The inner
  // max keeps the upper bound from falling below the lower, which std::clamp requires.
  badge.setLeft(badge.right() + 1 -
                std::clamp(badgeTextStart +
                               int(std::ceil(badgeMetrics.horizontalAdvance(appliedText))) +
                               badgeTextEnd,
                           badgeMinWidth, std::max(badgeMinWidth, parts.label.width() / 2)));
  // Room for the badge and a gap of 8 is taken from the label only when the badge is drawn.
  const int labelWidth = parts.label.width() - (applied ? badge.width() + 8 : 0);
  const QStringList lines = labelLines(index.data(Qt::DisplayRole).toString(), metrics, labelWidth);
  const int top = parts.label.center().y() - int(lines.size()) * metrics.height() / 2;
  for (qsizetype i = 0; i < lines.size(); ++i)
    painter->drawText(
        QRect(parts.label.left(), top + int(i) * metrics.height(), labelWidth, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));

  painter->setFont(option.font);
  if (applied) {
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badge), 12, 12);
    painter->fillPath(pill, QColor::fromRgba(scheme.primaryContainer));
    const QColor onBadge = QColor::fromRgba(scheme.onPrimaryContainer);
    // 8 of padding, the 16 wide mark and a gap of 4 add up to badgeTextStart.
    painter->drawPixmap(badge.left() + 8, badge.center().y() - 8,
                        MaterialIcon::pixmap(profile_icons::check, onBadge, 16));
    painter->setPen(onBadge);
    const QRect text = badge.adjusted(badgeTextStart, 0, -badgeTextEnd, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      badgeMetrics.elidedText(appliedText, Qt::ElideRight, text.width()));
  }

  QPainterPath button;
  button.addRoundedRect(QRectF(parts.apply), buttonHeight / 2.0, buttonHeight / 2.0);
  // An applied script gets the secondary colours, since its button now takes the script off again.
  painter->fillPath(
      button, QColor::fromRgba(applied ? scheme.secondaryContainer : scheme.primaryContainer));
  const QColor onButton =
      QColor::fromRgba(applied ? scheme.onSecondaryContainer : scheme.onPrimaryContainer);
  const QString action =
      applied ? appMessages().removeApplication() : appMessages().applyToSubscription();
  // The label's whole width, rounded up: a width rounded down is a hair too narrow for the text,
  // which then comes out cut short however much room the button has.
  const QFontMetricsF buttonMetrics(option.font, painter->device());
  // The 60 held back covers the icon with its gap, 26, and leaves about 17 at either end of the
  // button when the text has to be shortened.
  const int textWidth =
      std::min(int(std::ceil(buttonMetrics.horizontalAdvance(action))), parts.apply.width() - 60);
  // Icon, gap and text are centred as one group: a text 100 wide makes 126, so the icon starts 63
  // left of the middle and the text 26 after it.
  const int start = parts.apply.center().x() - (18 + 8 + textWidth) / 2;
  painter->drawPixmap(
      start, parts.apply.center().y() - 9,
      MaterialIcon::pixmap(applied ? profile_icons::playlistRemove : profile_icons::playlistAdd,
                           onButton, 18));
  painter->setPen(onButton);
  painter->drawText(QRect(start + 26, parts.apply.top(), textWidth, parts.apply.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    buttonMetrics.elidedText(action, Qt::ElideRight, textWidth));
  painter->drawPixmap(parts.edit.center().x() - 12, parts.edit.center().y() - 12,
                      MaterialIcon::pixmap(profile_icons::edit, primary));
  // Undoes the font, pen and antialiasing set above, as the view goes on using the same painter.
  painter->restore();
}
