#include "pages/support/info_card_delegate.h"

#include <QAbstractItemView>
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
constexpr int kFootnoteHeight = 18;
constexpr int kRadius = 12;
constexpr int kDot = 8;

struct CardGeometry {
  QRect card;
  QRect header;
  QRect title;
  QRect action;
  QRect body;
  QRect footnote;
};

QColor roleColor(quint32 rgba) { return QColor::fromRgba(rgba); }

int bodyHeight(const InfoCard& card, const QFontMetrics& metrics) {
  if (card.body.isEmpty()) return 0;
  const int lines =
      card.bubble.isValid() ? 1 + int(card.body.count(QLatin1Char('\n'))) : card.bodyLines;
  return lines * metrics.lineSpacing() + (card.bubble.isValid() ? 2 * kPadding : 4);
}

CardGeometry geometryOf(const InfoCard& card, const QRect& rect, const QFontMetrics& metrics) {
  CardGeometry g;
  g.card = rect.adjusted(kMarginX, kMarginY, -kMarginX, -kMarginY);
  int y = g.card.top();
  if (!card.header.isEmpty()) {
    g.header = QRect(g.card.left(), y, g.card.width(), kHeaderHeight);
    y += kHeaderHeight;
  }
  const QRect inner = g.card.adjusted(kPadding, 0, -kPadding, 0);
  if (!card.title.isEmpty()) {
    g.title = QRect(inner.left(), y + 4, inner.width(), kTitleHeight);
    y += kTitleHeight + 4;
    if (!card.action.isEmpty()) {
      const int width = metrics.horizontalAdvance(card.action) + 2 * kPadding;
      g.action = QRect(inner.right() - width, g.title.top(), width, kTitleHeight);
    }
  }
  const int height = bodyHeight(card, metrics);
  if (height > 0) {
    g.body = QRect(inner.left(), y + 4, inner.width(), height);
    y += height + 4;
  }
  if (!card.footnote.isEmpty()) g.footnote = QRect(inner.left(), y, inner.width(), kFootnoteHeight);
  return g;
}

QString elidedLines(const QString& text, const QFontMetrics& metrics, int width, int lines) {
  QStringList out;
  QString rest = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
    if (line == lines - 1) {
      out << metrics.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    int fit = rest.size();
    while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > width) --fit;
    out << rest.left(fit);
    rest = rest.mid(fit);
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace

InfoCardRows::InfoCardRows(std::function<int()> count, std::function<InfoCard(int)> card,
                           QObject* parent)
    : QAbstractListModel(parent), count_(std::move(count)), card_(std::move(card)) {}

int InfoCardRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_();
}

QVariant InfoCardRows::data(const QModelIndex& index, int role) const {
  if (role == Qt::AccessibleTextRole && index.isValid()) return card_(index.row()).title;
  return {};
}

void InfoCardRows::reload() {
  beginResetModel();
  endResetModel();
}

void InfoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const auto* rows = qobject_cast<const InfoCardRows*>(index.model());
  if (!rows) return;
  const InfoCard card = rows->card(index.row());
  const ColorScheme scheme = themeSchemeOf(*option.widget);
  const QFontMetrics metrics(option.font);
  const CardGeometry g = geometryOf(card, option.rect, metrics);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(g.card, kRadius, kRadius);
  painter->setClipPath(outline);
  painter->fillPath(outline, roleColor(scheme.surfaceContainerLow));
  if (!card.header.isEmpty()) {
    QColor tint = card.headerTint;
    tint.setAlphaF(0.5);
    painter->fillRect(g.header, tint);
    painter->setPen(card.headerText);
    const QRect text = g.header.adjusted(kPadding, 0, -kPadding, 0);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, card.header);
    QColor faded = card.headerText;
    faded.setAlphaF(0.8);
    painter->setPen(faded);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignRight, card.headerTrailing);
  }
  if (!card.title.isEmpty()) {
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    painter->setPen(roleColor(scheme.onSurface));
    const QFontMetrics boldMetrics(bold);
    int trailing = 0;
    if (!card.action.isEmpty()) trailing = g.action.width();
    if (!card.chip.isEmpty()) trailing = metrics.horizontalAdvance(card.chip) + 2 * kPadding;
    const QString title =
        boldMetrics.elidedText(card.title, Qt::ElideRight, g.title.width() - trailing - 2 * kDot);
    painter->drawText(g.title, Qt::AlignVCenter | Qt::AlignLeft, title);
    if (card.dot) {
      const int x = g.title.left() + boldMetrics.horizontalAdvance(title) + 4;
      painter->setBrush(roleColor(scheme.error));
      painter->setPen(Qt::NoPen);
      painter->drawEllipse(QRect(x, g.title.center().y() - kDot / 2, kDot, kDot));
    }
    painter->setFont(option.font);
    if (!card.chip.isEmpty()) {
      const QRect chip(g.title.right() - trailing, g.title.top() + 4, trailing, kTitleHeight - 8);
      painter->setBrush(roleColor(scheme.surfaceContainerHighest));
      painter->setPen(Qt::NoPen);
      painter->drawRoundedRect(chip, 8, 8);
      painter->setPen(roleColor(scheme.onSurfaceVariant));
      painter->drawText(chip, Qt::AlignCenter, card.chip);
    }
    if (!card.action.isEmpty()) {
      painter->setPen(roleColor(scheme.primary));
      painter->drawText(g.action, Qt::AlignCenter, card.action);
    }
  }
  if (g.body.isValid() && !g.body.isEmpty()) {
    QRect body = g.body;
    if (card.bubble.isValid()) {
      const int width = std::min(body.width() * 3 / 4,
                                 metrics.boundingRect(QRect(0, 0, body.width() * 3 / 4, 10000),
                                                      Qt::TextWordWrap, card.body)
                                         .width() +
                                     2 * kPadding);
      body = card.trailingSide ? QRect(body.right() - width, body.top(), width, body.height())
                               : QRect(body.left(), body.top(), width, body.height());
      painter->setBrush(card.bubble);
      painter->setPen(Qt::NoPen);
      painter->drawRoundedRect(body, kRadius, kRadius);
      painter->setPen(card.bubbleText);
      painter->drawText(body.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::TextWordWrap,
                        card.body);
    } else {
      painter->setPen(roleColor(scheme.onSurfaceVariant));
      painter->drawText(body, Qt::AlignLeft | Qt::AlignTop,
                        elidedLines(card.body, metrics, body.width(), card.bodyLines));
    }
  }
  if (!card.footnote.isEmpty()) {
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter->setFont(small);
    painter->setPen(roleColor(scheme.onSurfaceVariant));
    painter->drawText(g.footnote,
                      Qt::AlignVCenter | (card.trailingSide ? Qt::AlignRight : Qt::AlignLeft),
                      card.footnote);
  }
  painter->restore();
}

QSize InfoCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const auto* rows = qobject_cast<const InfoCardRows*>(index.model());
  if (!rows) return {};
  const InfoCard card = rows->card(index.row());
  const QFontMetrics metrics(option.font);
  const int width = option.widget ? option.widget->width() : 400;
  const CardGeometry g = geometryOf(card, QRect(0, 0, width, 10000), metrics);
  int bottom = g.header.bottom();
  for (const QRect& part : {g.title, g.body, g.footnote})
    if (part.isValid()) bottom = std::max(bottom, part.bottom());
  return {width, bottom + kPadding / 2 + kMarginY};
}

bool InfoCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* rows = qobject_cast<const InfoCardRows*>(model);
  if (!rows) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const CardGeometry g =
      geometryOf(rows->card(index.row()), option.rect, QFontMetrics(option.font));
  if (!g.card.contains(mouse->position().toPoint())) return false;
  if (g.action.isValid() && g.action.contains(mouse->position().toPoint()))
    emit actionClicked(index.row());
  else
    emit clicked(index.row());
  return true;
}
