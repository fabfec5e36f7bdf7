/*
 * Appends labels, dividers and headings to a two-column grid laid on the given box. Fonts and
 * colours are taken from the box's look at the moment a row is added and are not bound to it, so a
 * changed look shows only after the rows are cleared and added again. The box owns the grid and
 * the widgets.
 */
#include "pages/store/label_value_rows.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "controls/look.h"
#include "controls/clear_layout.h"

namespace {

// Set through the label's own sheet: a palette colour does not hold under the app's style sheet.
QString rgba(const QColor& color) {
  // All four parts run from 0 to 255, alpha included, so half-opaque black is written as rgba(0,
  // 0, 0, 128).
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

void setTextColor(QLabel& label, const QColor& color, std::optional<QColor> pill = std::nullopt) {
  label.setStyleSheet(
      // The radius stays under half the pill's height: a larger one is not drawn at all.
      pill ? QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 3px 10px;")
                 .arg(rgba(color), rgba(*pill))
           : QStringLiteral("color: %1; background: transparent;").arg(rgba(color)));
}

}  // namespace

// Constructing the grid with the box installs it as the box's layout, so the box must not have
// another one.
LabelValueRows::LabelValueRows(QWidget& box) : box_(box), grid_(new QGridLayout(&box)) {
  grid_->setContentsMargins(16, 16, 16, 16);
  grid_->setHorizontalSpacing(16);
  grid_->setVerticalSpacing(10);
  // Spare width goes to the label column, which pushes the values to the end.
  grid_->setColumnStretch(0, 1);
}

void LabelValueRows::clear() { clearLayout(*grid_); }

QLabel* LabelValueRows::add(const QString& label, const QString& value, const ValueStyle& style,
                            std::optional<QColor> labelColor) {
  const Look look = lookOf(box_);
  // Taken before the widgets are added, so both land in the same new row. An empty QGridLayout
  // already counts one row and the count does not shrink when items go, so indices need not start
  // at 0.
  const int row = grid_->rowCount();
  auto* name = new QLabel(label, &box_);
  name->setWordWrap(true);
  name->setFont(look.font(TextRole::bodyMedium));
  setTextColor(*name, labelColor.value_or(look.color(&ColorScheme::onSurfaceVariant)));
  grid_->addWidget(name, row, 0);
  auto* shown = new QLabel(value, &box_);
  QFont font = look.font(style.role);
  font.setWeight(style.weight);
  font.setStrikeOut(style.struck);
  shown->setFont(font);
  setTextColor(*shown, style.color, style.pill);
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid_->addWidget(shown, row, 1, Qt::AlignRight);
  // Handed back so the caller can adjust the value's label; it stays owned by the box.
  return shown;
}

void LabelValueRows::addDivider(const QColor& color) {
  auto* line = new QFrame(&box_);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border: none;")
                          .arg(color.red())
                          .arg(color.green())
                          .arg(color.blue())
                          .arg(color.alpha()));
  // Spans one row and both columns, so the line is not broken by the column gap.
  grid_->addWidget(line, grid_->rowCount(), 0, 1, 2);
}

void LabelValueRows::addHeading(const QString& text, const ValueStyle& style) {
  auto* heading = new QLabel(text, &box_);
  heading->setWordWrap(true);
  QFont font = lookOf(box_).font(style.role);
  font.setWeight(style.weight);
  heading->setFont(font);
  setTextColor(*heading, style.color);
  grid_->addWidget(heading, grid_->rowCount(), 0, 1, 2);
}
