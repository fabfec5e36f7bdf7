/*
 * Paints a list of cards and turns mouse releases into click signals, all from one geometry
 * routine. layOut() converts a card, a rectangle and a font into boxes and fitted texts; painting,
 * measuring, text reporting and hit testing each call it afresh, so they agree as long as they get
 * the same width and font. InfoCardRows fetches its count and cards through callbacks and keeps no
 * copy, so its owner has to call reload() when the data changes.
 */
#include "pages/support/info_card_delegate.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "controls/theme.h"

namespace {

constexpr int kMarginX = 12;
constexpr int kMarginY = 6;
constexpr int kPadding = 12;
constexpr int kHeaderHeight = 32;
constexpr int kTitleHeight = 28;
constexpr int kGap = 4;
constexpr int kRadius = 12;
constexpr int kDot = 8;
// A height for measuring that no card is meant to reach; the height sizeHint() returns comes from
// the layout's bottom instead.
constexpr int kUnbounded = 1 << 20;

// The three fonts of a card, derived from the view's font; at 10 points the small one is 8.5.
struct CardFonts {
  QFont body;
  QFont bold;
  QFont small;

  explicit CardFonts(const QFont& font) : body(font), bold(font), small(font) {
    bold.setWeight(QFont::Bold);
    small.setPointSizeF(font.pointSizeF() * 0.85);
  }
};

// Where each part of a card goes at a width, and its texts as drawn there.
struct CardLayout {
  // The row less its outer margins, and also the clip area for painting.
  QRect card;
  // A part the card lacks keeps its default, invalid rectangle, which paint() and editorEvent()
  // test before using it.
  QRect header;
  QRect title;
  QRect dot;
  QRect chip;
  QRect action;
  QRect bubble;
  QRect footnote;
  // Equals the row's height only if the layout started at y = 0, as in sizeHint().
  int bottom = 0;
  PaintedText headerText;
  PaintedText headerTrailing;
  PaintedText titleText;
  PaintedText chipText;
  PaintedText actionText;
  PaintedText bodyText;
  PaintedText footnoteText;

  // Lists the non-empty texts in a fixed order, as fitted: elided or wrapped, not as the card
  // supplied them.
  QList<PaintedText> texts() const {
    QList<PaintedText> all;
    for (const PaintedText* text : {&headerText, &headerTrailing, &titleText, &chipText,
                                    &actionText, &bodyText, &footnoteText})
      if (!text->text.isEmpty()) all.append(*text);
    return all;
  }
};

// fromRgba() keeps the alpha part, which the plain QColor constructor would ignore.
QColor roleColor(quint32 rgba) { return QColor::fromRgba(rgba); }

// The text broken at word boundaries (anywhere inside a word longer than the width) into lines
// of the width; past `maxLines` (0: no limit) the last line kept ends with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetrics metrics(font);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the line's length is read or the next line is created,
    // because it decides where the text breaks.
    line.setLineWidth(width);
    // With maxLines 2, this is reached at the second line: all the remaining text is joined into
    // one line and elided, so a rest that fits stays whole.
    if (maxLines > 0 && lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart()).simplified();
      lines << metrics.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    // Spaces at a break belong to the line; they are removed so that a bubble is measured by its
    // visible text.
    QString shown = text.mid(line.textStart(), line.textLength());
    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
    lines << shown;
  }
  layout.endLayout();
  return lines;
}

// The last line counts its height without the gap to a next one: three lines with spacing 20 and
// height 18 take 2 * 20 + 18 = 58.
int linesHeight(const QFont& font, int lines) {
  const QFontMetrics metrics(font);
  return lines > 0 ? (lines - 1) * metrics.lineSpacing() + metrics.height() : 0;
}

CardLayout layOut(const InfoCard& card, const QRect& rect, const QFont& font) {
  const CardFonts fonts(font);
  const QFontMetrics metrics(fonts.body);
  const QFontMetrics boldMetrics(fonts.bold);
  const int leftAligned = int(Qt::AlignLeft | Qt::AlignVCenter);
  CardLayout l;
  l.card = rect.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  // y is the first free pixel row. Each part that is present places itself there and moves y on,
  // so an absent part takes no space.
  int y = l.card.top();
  if (!card.header.isEmpty()) {
    l.header = QRect(l.card.left(), y, l.card.width(),
                     std::max(kHeaderHeight, metrics.height() + 2 * kGap));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 here and in the
    // right-edge sums below.
    y = l.header.bottom() + 1;
    const QRect text = l.header.adjusted(kPadding, 0, -kPadding, 0);
    // The trailing text gets its room first and the header is elided to the rest: 300 wide with a
    // trailing text of 60 leaves 300 - 60 - 12 = 228.
    const int trailing = std::min(text.width(), metrics.horizontalAdvance(card.headerTrailing));
    const QRect right(text.right() - trailing + 1, text.top(), trailing, text.height());
    const QRect left = text.adjusted(0, 0, -(trailing > 0 ? trailing + kPadding : 0), 0);
    l.headerText = {metrics.elidedText(card.header, Qt::ElideRight, left.width()), left,
                    leftAligned, fonts.body};
    l.headerTrailing = {card.headerTrailing, right, Qt::AlignRight | Qt::AlignVCenter, fonts.body};
  }
  const QRect inner = l.card.adjusted(kPadding, 0, -kPadding, 0);
  if (!card.title.isEmpty()) {
    l.title = QRect(inner.left(), y + kGap, inner.width(),
                    std::max(kTitleHeight, boldMetrics.height() + 2 * kGap));
    y = l.title.bottom() + 1;
    // Width taken at the title's right end by an action or a chip; zero leaves that room to the
    // title.
    int trailing = 0;
    if (!card.action.isEmpty()) {
      trailing = metrics.horizontalAdvance(card.action) + 2 * kPadding;
      l.action = QRect(l.title.right() - trailing + 1, l.title.top(), trailing, l.title.height());
      l.actionText = {card.action, l.action, Qt::AlignCenter, fonts.body};
    }
    if (!card.chip.isEmpty()) {
      trailing = metrics.horizontalAdvance(card.chip) + 2 * kPadding;
      l.chip = QRect(l.title.right() - trailing + 1, l.title.top() + kGap, trailing,
                     l.title.height() - 2 * kGap);
      l.chipText = {card.chip, l.chip, Qt::AlignCenter, fonts.body};
    }
    // A title row of 300 with a chip text of 40 and a dot leaves 300 - (64 + 4) - (8 + 8) = 216
    // for the title.
    const int room =
        l.title.width() - (trailing > 0 ? trailing + kGap : 0) - (card.dot ? kDot + 2 * kGap : 0);
    const QString title = boldMetrics.elidedText(card.title, Qt::ElideRight, room);
    // Measured after eliding, so the dot sits right behind the text as drawn.
    const int width = boldMetrics.horizontalAdvance(title);
    l.titleText = {title, QRect(l.title.left(), l.title.top(), width, l.title.height()),
                   leftAligned, fonts.bold};
    if (card.dot)
      l.dot = QRect(l.title.left() + width + kGap, l.title.center().y() - kDot / 2, kDot, kDot);
  }
  if (!card.body.isEmpty()) {
    if (card.bubble.isValid()) {
      // A bubble takes three quarters of the row at most and grows down with its text.
      const int textRoom = inner.width() * 3 / 4 - 2 * kPadding;
      QStringList lines;
      // Line breaks in the body are kept, and an empty paragraph adds one blank line. There is no
      // line limit here, unlike the plain body below.
      for (const QString& paragraph : card.body.split(QLatin1Char('\n')))
        lines += paragraph.isEmpty() ? QStringList{QString()}
                                     : wrappedLines(paragraph, fonts.body, textRoom, 0);
      // The bubble shrinks to its widest line, so a short message gets a narrow bubble.
      int width = 0;
      for (const QString& line : std::as_const(lines))
        width = std::max(width, metrics.horizontalAdvance(line));
      const QSize text(width, linesHeight(fonts.body, int(lines.size())));
      const QSize bubble = text + QSize(2 * kPadding, 2 * kPadding);
      // On the trailing side the bubble's last pixel column falls on the inner right edge.
      const int left = card.trailingSide ? inner.right() - bubble.width() + 1 : inner.left();
      l.bubble = QRect(QPoint(left, y + kGap), bubble);
      y = l.bubble.bottom() + 1;
      l.bodyText = {lines.join(QLatin1Char('\n')),
                    QRect(l.bubble.topLeft() + QPoint(kPadding, kPadding), text),
                    int(Qt::AlignLeft | Qt::AlignTop), fonts.body};
    } else {
      // Line breaks become spaces, so bodyLines limits wrapped lines whatever the number of
      // paragraphs. The copy is needed because replace() changes the string in place.
      const QString flat = QString(card.body).replace(QLatin1Char('\n'), QLatin1Char(' '));
      const QStringList lines = wrappedLines(flat, fonts.body, inner.width(), card.bodyLines);
      l.bodyText = {
          lines.join(QLatin1Char('\n')),
          QRect(inner.left(), y + kGap, inner.width(), linesHeight(fonts.body, int(lines.size()))),
          int(Qt::AlignLeft | Qt::AlignTop), fonts.body};
      y = l.bodyText.box.bottom() + 1;
    }
  }
  if (!card.footnote.isEmpty()) {
    l.footnote =
        QRect(inner.left(), y + kGap, inner.width(), QFontMetrics(fonts.small).height() + kGap);
    y = l.footnote.bottom() + 1;
    // The footnote is aligned to the same side as the bubble.
    l.footnoteText = {card.footnote, l.footnote,
                      int(Qt::AlignVCenter | (card.trailingSide ? Qt::AlignRight : Qt::AlignLeft)),
                      fonts.small};
  }
  // Adds half a padding inside the card and the margin below it: parts ending at y = 100 give 112.
  l.bottom = y + kPadding / 2 + kMarginY;
  return l;
}

void drawText(QPainter& painter, const PaintedText& text, const QColor& colour) {
  // An absent part returns before the painter's font and pen are touched.
  if (text.text.isEmpty()) return;
  painter.setFont(text.font);
  painter.setPen(colour);
  painter.drawText(text.box, text.flags, text.text);
}

// The width the rows are laid out at: the list's viewport, so no row reaches under its scroll bar.
int rowWidth(const QStyleOptionViewItem& option) {
  // Without an item view as the option's widget, the option's own rectangle decides.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

InfoCardRows::InfoCardRows(std::function<int()> count, std::function<InfoCard(int)> card,
                           QObject* parent)
    : QAbstractListModel(parent), count_(std::move(count)), card_(std::move(card)) {}

int InfoCardRows::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : count_();
}

QVariant InfoCardRows::data(const QModelIndex& index, int role) const {
  // Only the title is offered, for screen readers; the delegate gets the whole card through card()
  // instead.
  if (role == Qt::AccessibleTextRole && index.isValid()) return card_(index.row()).title;
  return {};
}

void InfoCardRows::reload() {
  // Nothing is changed between the two calls because the data lives behind the callbacks; the
  // reset makes views ask for counts and sizes again.
  beginResetModel();
  endResetModel();
}

void InfoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The model must be an InfoCardRows itself; behind a proxy model the cast fails and nothing is
  // painted.
  const auto* rows = qobject_cast<const InfoCardRows*>(index.model());
  if (!rows) return;
  const InfoCard card = rows->card(index.row());
  // The option must carry a widget, since the colours come from its theme.
  const ColorScheme scheme = themeSchemeOf(*option.widget);
  const CardLayout l = layOut(card, option.rect, option.font);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(l.card, kRadius, kRadius);
  // The clip cuts the square header strip to the card's rounded corners; restore() lifts it again
  // for the next row.
  painter->setClipPath(outline);
  painter->fillPath(outline, roleColor(scheme.surfaceContainerLow));
  if (l.header.isValid()) {
    QColor tint = card.headerTint;
    // Sets the opacity outright, replacing whatever alpha the card's tint had.
    tint.setAlphaF(0.5);
    painter->fillRect(l.header, tint);
    drawText(*painter, l.headerText, card.headerText);
    QColor faded = card.headerText;
    faded.setAlphaF(0.8);
    drawText(*painter, l.headerTrailing, faded);
  }
  drawText(*painter, l.titleText, roleColor(scheme.onSurface));
  // drawText() leaves a coloured pen behind, which would outline the dot and the chip.
  painter->setPen(Qt::NoPen);
  if (l.dot.isValid()) {
    painter->setBrush(roleColor(scheme.error));
    painter->drawEllipse(l.dot);
  }
  if (l.chip.isValid()) {
    painter->setBrush(roleColor(scheme.surfaceContainerHighest));
    painter->drawRoundedRect(l.chip, 8, 8);
  }
  drawText(*painter, l.chipText, roleColor(scheme.onSurfaceVariant));
  drawText(*painter, l.actionText, roleColor(scheme.primary));
  if (l.bubble.isValid()) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(card.bubble);
    painter->drawRoundedRect(l.bubble, kRadius, kRadius);
    drawText(*painter, l.bodyText, card.bubbleText);
  } else {
    drawText(*painter, l.bodyText, roleColor(scheme.onSurfaceVariant));
  }
  drawText(*painter, l.footnoteText, roleColor(scheme.onSurfaceVariant));
  painter->restore();
}

QSize InfoCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const auto* rows = qobject_cast<const InfoCardRows*>(index.model());
  if (!rows) return {};
  const int width = rowWidth(option);
  // The rectangle starts at 0, so the layout's bottom is the height. Its width must match the
  // painted row, or the text would wrap differently and be cut off or leave a gap.
  const CardLayout l = layOut(rows->card(index.row()), QRect(0, 0, width, kUnbounded), option.font);
  return {width, l.bottom};
}

QList<PaintedText> InfoCardDelegate::paintedTexts(const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
  const auto* rows = qobject_cast<const InfoCardRows*>(index.model());
  if (!rows) return {};
  // The boxes are in the coordinates of option.rect, the same ones paint() uses.
  return layOut(rows->card(index.row()), option.rect, option.font).texts();
}

bool InfoCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
  // Other events are reported as unhandled, so the view can go on with them.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* rows = qobject_cast<const InfoCardRows*>(model);
  if (!rows) return false;
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const CardLayout l = layOut(rows->card(index.row()), option.rect, option.font);
  // The margins around a card belong to the row but do not count as a click on it.
  if (!l.card.contains(at)) return false;
  // The action lies inside the card, so it is tested first; one release emits exactly one of the
  // two signals.
  if (l.action.isValid() && l.action.contains(at))
    emit actionClicked(index.row());
  else
    emit clicked(index.row());
  return true;
}

QListView* makeInfoCardList(InfoCardRows* rows, InfoCardDelegate* delegate, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setFrameShape(QFrame::NoFrame);
  // Rows differ in height and can be tall, so scrolling a row at a time would jump.
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Heights depend on the width through wrapping, so the rows have to be laid out again when the
  // list is resized.
  list->setResizeMode(QListView::Adjust);
  // The view takes ownership of neither the model nor the delegate; both need another owner and
  // must stay alive while the list uses them.
  list->setModel(rows);
  list->setItemDelegate(delegate);
  return list;
}
