#include "controls/centered_tab_widget.h"

#include <QStyleOptionTab>
#include <QStylePainter>

void CenteredTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (int index = 0; index < count(); ++index) {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    const QIcon icon = option.icon;
    const QSize iconSize = icon.isNull() ? QSize() : option.iconSize;
    // The label, drawn by the style without the icon, moves by half the icon's share; the icon
    // goes before it. The style places the label from the tab's own rect, so the painter moves.
    const int share = iconSize.isEmpty() ? 0 : iconSize.width() + iconGap;
    QStyleOptionTab label = option;
    label.icon = QIcon();
    painter.save();
    painter.translate(share / 2, 0);
    painter.drawControl(QStyle::CE_TabBarTabLabel, label);
    painter.restore();
    if (iconSize.isEmpty()) continue;
    const int textWidth = option.fontMetrics.horizontalAdvance(option.text);
    const QPoint centre = option.rect.center() + QPoint(share / 2, 0);
    const QRect iconRect(centre.x() - textWidth / 2 - share, centre.y() - iconSize.height() / 2,
                         iconSize.width(), iconSize.height());
    const QIcon::Mode mode = isTabEnabled(index) ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(iconRect, icon.pixmap(iconSize, devicePixelRatio(), mode));
  }
}

CenteredTabWidget::CenteredTabWidget(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new CenteredTabBar(this));
}
