/*
 * Lays out one menu row from its settings and reports a click or an activating key as tapped. The
 * contents are read once in the constructor, so a changed count or dot needs a new tile. A count
 * badge takes precedence over the dot, and the stretching title pushes badge, trailing text and
 * arrow to the right edge.
 */
#include "pages/account/account_menu_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "controls/material_icon.h"
#include "controls/overflow_tooltip_text.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_menu_entries.h"

namespace {

constexpr int kIconSize = 22;
constexpr int kDotSize = 8;

}  // namespace

AccountMenuTile::AccountMenuTile(const Settings& settings, QWidget* parent) : QWidget(parent) {
  setObjectName(settings.title);
  // A plain QWidget has no text of its own for assistive tools to read, so the title is given
  // here.
  setAccessibleName(settings.title);
  // The row must be able to take keyboard focus, or keyPressEvent would not be reached.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  const ColorScheme scheme = themeSchemeOf(*this);
  const QColor error = QColor::fromRgba(scheme.error);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  auto* icon = new QLabel(this);
  // The label is 26 pixels square for a 22 pixel icon. Aligned to the bottom left, the icon leaves
  // 4 pixels free above and to the right for the dot to stick out.
  icon->setFixedSize(kIconSize + kDotSize / 2, kIconSize + kDotSize / 2);
  icon->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  icon->setPixmap(MaterialIcon::icon(settings.icon, QColor::fromRgba(scheme.primary), kIconSize)
                      .pixmap(kIconSize));
  // A missing count is treated as 0, for which menuBadgeText returns nothing, so both cases show
  // no badge.
  const std::optional<QString> badge = menuBadgeText(settings.badgeCount.value_or(0));
  if (settings.showDot && !badge) {
    auto* dot = new QLabel(icon);
    dot->setObjectName(QStringLiteral("dot"));
    // The dot starts at x = 22 + 4 - 8 = 18 and y = 0, overlapping the icon's top right corner by
    // 4 pixels each way.
    dot->setGeometry(kIconSize + kDotSize / 2 - kDotSize, 0, kDotSize, kDotSize);
    dot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(error.name()).arg(kDotSize / 2));
  }
  row->addWidget(icon);
  // The title gives way (cut with an ellipsis) to a trailing value on a narrow window.
  auto* title = new OverflowTooltipText(
      UiText::fixed(settings.title), [](const Look& look) { return look.font(1.0); }, this);
  row->addWidget(title, 1);
  if (badge) {
    auto* count = new QLabel(*badge, this);
    count->setObjectName(QStringLiteral("badge"));
    count->setAlignment(Qt::AlignCenter);
    count->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: "
                                        "1px 6px; font-size: 11px;")
                             .arg(error.name(), QColor::fromRgba(scheme.onError).name()));
    row->addWidget(count);
  }
  if (settings.trailingText) {
    auto* trailing = new QLabel(*settings.trailingText, this);
    trailing->setObjectName(QStringLiteral("trailing"));
    row->addWidget(trailing);
  }
  auto* arrow = new QLabel(this);
  arrow->setPixmap(
      MaterialIcon::icon(account_icons::chevronRight, QColor::fromRgba(scheme.onSurfaceVariant), 18)
          .pixmap(18));
  row->addWidget(arrow);
}

void AccountMenuTile::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even when the pointer has left it. The
  // position test lets the user cancel a tap by dragging off the row.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
  }
}

void AccountMenuTile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  // Other keys go to the base class, which leaves them unaccepted so that a parent can handle
  // them, Tab navigation being dealt with before this.
  QWidget::keyPressEvent(event);
}
