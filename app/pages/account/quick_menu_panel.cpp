/*
 * Builds a menu out of flat buttons stacked in one column, each of which closes the surrounding
 * overlay with its own value as the result. The rows are also kept in a list, from which both size
 * hints take the widest one. The frame paints its rounded background itself, in the theme's colour
 * at the time of painting.
 */
#include "pages/account/quick_menu_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/look_bindings.h"
#include "controls/overlay_route.h"
#include "controls/theme.h"

namespace {

constexpr int kIconSize = 20;

}  // namespace

QuickMenuPanel::QuickMenuPanel(QWidget* parent) : QFrame(parent), rows_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("quickMenu"));
  rows_->setContentsMargins(0, 8, 0, 8);
  rows_->setSpacing(0);
  setMinimumWidth(240);
}

QWidget* QuickMenuPanel::addRow(const QString& value, char32_t icon, ColorRole iconRole,
                                UiText label, bool selected, QWidget* trailing) {
  auto* row = new QPushButton(this);
  row->setObjectName(QStringLiteral("quickMenuRow_") + value);
  row->setFlat(true);
  row->setFixedHeight(48);
  // Bound before the label is moved into the text below.
  bindAccessibleName(*row, label);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(12);
  auto* iconLabel = new QLabel(row);
  iconLabel->setFixedSize(kIconSize, kIconSize);
  // Without an icon the empty square stays, which keeps the labels aligned.
  if (icon) bindIcon(*iconLabel, icon, iconRole, kIconSize);
  layout->addWidget(iconLabel);
  auto* text = textLabel(std::move(label), row);
  bindTextColor(*text, selected ? &ColorScheme::primary : &ColorScheme::onSurface);
  if (selected) {
    // Only the weight is the label's own: the size follows the application font.
    QFont font = text->font();
    font.setWeight(QFont::Bold);
    text->setFont(font);
  }
  layout->addWidget(text, 1);
  if (trailing) {
    trailing->setParent(row);
    layout->addWidget(trailing);
  }
  // Clicks on the icon and text fall through to the row's button; a trailing widget keeps its own
  // mouse handling.
  for (QLabel* passive : {iconLabel, text}) passive->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(row, &QPushButton::clicked, this, [this, value] { OverlayRoute::close(this, value); });
  rows_->addWidget(row);
  // Separators are not listed here, so they do not count towards the width.
  rowWidgets_.append(row);
  return row;
}

// Rows wanting 180 and 310 pixels give 310; a menu without rows gives 0.
int QuickMenuPanel::rowsWidth() const {
  int width = 0;
  // A button's own size hint knows nothing of the layout that holds the row's parts.
  for (const QWidget* row : rowWidgets_) width = std::max(width, row->layout()->sizeHint().width());
  return width;
}

QSize QuickMenuPanel::sizeHint() const {
  QSize hint = QFrame::sizeHint();
  hint.setWidth(std::max(hint.width(), rowsWidth()));
  return hint;
}

// Raised as well, so that a layout does not squeeze the menu below its widest row.
QSize QuickMenuPanel::minimumSizeHint() const {
  QSize hint = QFrame::minimumSizeHint();
  hint.setWidth(std::max(hint.width(), rowsWidth()));
  return hint;
}

void QuickMenuPanel::addSeparator() {
  auto* line = new QFrame(this);
  line->setFixedHeight(1);
  bindStyleSheet(*line, QStringLiteral("background: {outlineVariant};"));
  rows_->addWidget(line);
}

void QuickMenuPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(themeSchemeOf(*this).surfaceContainer));
  painter.drawRoundedRect(QRectF(rect()), 14, 14);
}
