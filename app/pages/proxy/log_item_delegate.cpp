/*
 * Draws and hit-tests log rows by hand, without a widget per row. setStyle() derives the fonts and
 * stores the colours that the other methods measure and paint with, so it has to run before rows
 * are sized or drawn. chipRect() serves both paint() and editorEvent(), which keeps the tappable
 * area equal to the drawn chip. Taps leave as signals carrying the level name or the row's index.
 */
#include "pages/proxy/log_item_delegate.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "pages/proxy/card_text.h"
#include "pages/proxy/log_level_colors.h"
#include "pages/proxy/log_list_model.h"
#include "pages/proxy/logs_filter.h"

namespace {

constexpr int kPaddingX = 16;
constexpr int kPaddingY = 4;
constexpr int kPayloadLines = 2;
constexpr int kGap = 16;
constexpr int kChipPaddingX = 12;
constexpr int kChipPaddingY = 4;
constexpr int kTimeAlpha = 204;

// The base font must be sized in points, because pointSizeF() is -1 for a font sized in pixels.
QFont resized(const QFont& base, double factor) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * factor);
  return font;
}

}  // namespace

LogItemDelegate::LogItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void LogItemDelegate::setStyle(const QFont& base, const ColorScheme& scheme) {
  // The factors treat the base as size 14: a base of 10.5 points gives 12 for the payload and 9
  // for the time and the chip.
  bodyLarge_ = resized(base, 16.0 / 14.0);
  bodySmall_ = resized(base, 12.0 / 14.0);
  label_ = resized(base, 12.0 / 14.0);
  label_.setWeight(QFont::Medium);
  scheme_ = scheme;
}

int LogItemDelegate::rowHeight() const {
  return 2 * kPaddingY + 8 + kPayloadLines * QFontMetrics(bodyLarge_).height() + kGap +
         QFontMetrics(label_).height() + 2 * kChipPaddingY;
}

QRect LogItemDelegate::chipRect(const QRect& row, const QString& level) const {
  const QFontMetrics metrics(label_);
  const int height = metrics.height() + 2 * kChipPaddingY;
  // The chip is placed from the bottom edge. QRect::bottom() is top + height - 1, hence the + 1:
  // in a row from 0 to 95 a chip 24 high starts at 64 and leaves 8 free below.
  return QRect(row.left() + kPaddingX, row.bottom() - kPaddingY - 4 - height + 1,
               metrics.horizontalAdvance(level) + 2 * kChipPaddingX, height);
}

void LogItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const QRect row = option.rect;
  const auto level = LogLevel(index.data(LogListModel::LevelRole).toInt());
  const QColor onSurface = QColor::fromRgba(scheme_.onSurface);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The hover fill goes first so that the text and the chip are drawn over it.
  if (option.state.testFlag(QStyle::State_MouseOver))
    painter->fillRect(row, QColor::fromRgba(scheme_.surfaceContainerLow));
  const QRect payload(row.left() + kPaddingX, row.top() + kPaddingY + 4,
                      row.width() - 2 * kPaddingX,
                      kPayloadLines * QFontMetrics(bodyLarge_).height());
  painter->setPen(logLevelColor(level).value_or(onSurface));
  drawElidedLines(*painter, payload, bodyLarge_, index.data(Qt::DisplayRole).toString(),
                  kPayloadLines);

  const QString name = logLevelName(level);
  const QRect chip = chipRect(row, name);
  painter->setPen(QPen(QColor::fromRgba(scheme_.outlineVariant), 1));
  painter->setBrush(Qt::NoBrush);
  // Moving the edges in by half a pixel centres the 1-wide outline on whole pixels, so it stays
  // sharp and inside the chip's rectangle.
  painter->drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  painter->setPen(QColor::fromRgba(scheme_.onSurfaceVariant));
  painter->setFont(label_);
  painter->drawText(chip, Qt::AlignCenter, name);

  QColor time = onSurface;
  time.setAlpha(kTimeAlpha);
  painter->setPen(time);
  painter->setFont(bodySmall_);
  // The time takes what is left between the chip and the right padding, so a longer level name
  // narrows it.
  const QRect timeRect(chip.right() + kGap, chip.top(),
                       row.right() - kPaddingX - chip.right() - kGap, chip.height());
  painter->drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter,
                    index.data(LogListModel::TimeRole).toString());
  painter->setPen(QColor::fromRgba(scheme_.outlineVariant));
  // The divider lies on the row's last pixel line, within the row height.
  painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
  painter->restore();
}

QSize LogItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  Q_UNUSED(option);
  Q_UNUSED(index);
  // The list gives each row its whole width; a width of the row's own (the view's size when the
  // uniform size was first measured) would outlast a narrower view and let it scroll sideways.
  return QSize(1, rowHeight());
}

bool LogItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  Q_UNUSED(model);
  // Only a left-button release counts as a tap; other events return false and stay unhandled here.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QString name = logLevelName(LogLevel(index.data(LogListModel::LevelRole).toInt()));
  if (chipRect(option.rect, name).contains(mouse->position().toPoint()))
    emit levelTapped(name);
  else
    emit rowTapped(index);
  return true;
}
