#include "controls/centered_tab_widget.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace {

// The text broken at word boundaries into lines of the width; the last allowed line ends with an
// ellipsis when the text goes on.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width, int maxLines) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (line.isEmpty() || lines.size() == maxLines - 1 ||
        metrics.horizontalAdvance(longer) <= width) {
      line = longer;
      continue;
    }
    lines << metrics.elidedText(line, Qt::ElideRight, width);
    line = word;
  }
  lines << metrics.elidedText(line, Qt::ElideRight, width);
  return lines;
}

}  // namespace

CenteredTabBar::CenteredTabBar(QWidget* parent) : QTabBar(parent) {
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
}

bool CenteredTabBar::squeezed() const {
  if (width() <= 0 || count() == 0) return false;
  int natural = 0;
  for (int index = 0; index < count(); ++index) natural += QTabBar::tabSizeHint(index).width();
  return natural > width();
}

int CenteredTabBar::labelRoom(int index, int tabWidth) const {
  const int overhead =
      QTabBar::tabSizeHint(index).width() - fontMetrics().horizontalAdvance(tabText(index));
  return std::max(1, tabWidth - overhead);
}

QStringList CenteredTabBar::linesAt(int index, int tabWidth) const {
  return wrapped(tabText(index), fontMetrics(), labelRoom(index, tabWidth), maxLabelLines);
}

QStringList CenteredTabBar::labelLines(int index) const {
  return linesAt(index, tabRect(index).width());
}

QSize CenteredTabBar::tabSizeHint(int index) const {
  const QSize natural = QTabBar::tabSizeHint(index);
  if (!squeezed()) return natural;
  const int share = width() / count();
  const int extraLines = int(linesAt(index, share).size()) - 1;
  return {share, natural.height() + extraLines * fontMetrics().lineSpacing()};
}

QSize CenteredTabBar::minimumTabSizeHint(int index) const {
  // What the bar asks for at the least: room for the icon and a few letters, so a narrow place
  // squeezes the tabs instead of widening the page.
  const QSize natural = QTabBar::tabSizeHint(index);
  const int overhead = natural.width() - fontMetrics().horizontalAdvance(tabText(index));
  return {overhead + fontMetrics().horizontalAdvance(QStringLiteral("Wwww")), natural.height()};
}

void CenteredTabBar::resizeEvent(QResizeEvent* event) {
  QTabBar::resizeEvent(event);
  // A label that wraps or unwraps changes the bar's height: the layout above asks again.
  QList<int> lines;
  for (int index = 0; index < count(); ++index)
    lines << int(
        linesAt(index, squeezed() ? width() / count() : QTabBar::tabSizeHint(index).width())
            .size());
  if (lines != shownLines_) {
    shownLines_ = lines;
    updateGeometry();
  }
}

void CenteredTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const int lineSpacing = fontMetrics().lineSpacing();
  for (int index = 0; index < count(); ++index) {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    const QIcon icon = option.icon;
    const QSize iconSize = icon.isNull() ? QSize() : option.iconSize;
    // Each line of the label, drawn by the style without the icon (so in the style's colours),
    // moves by half the icon's share and by its place in the block of lines; the icon goes before
    // the widest line. The style places a label from the tab's own rect, so the painter moves.
    const int share = iconSize.isEmpty() ? 0 : iconSize.width() + iconGap;
    const QStringList lines = linesAt(index, option.rect.width());
    int textWidth = 0;
    for (const QString& line : lines)
      textWidth = std::max(textWidth, option.fontMetrics.horizontalAdvance(line));
    for (int line = 0; line < lines.size(); ++line) {
      QStyleOptionTab label = option;
      label.icon = QIcon();
      label.text = lines[line];
      const int offset = (2 * line - int(lines.size()) + 1) * lineSpacing / 2;
      painter.save();
      painter.translate(share / 2, offset);
      painter.drawControl(QStyle::CE_TabBarTabLabel, label);
      painter.restore();
    }
    if (iconSize.isEmpty()) continue;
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
