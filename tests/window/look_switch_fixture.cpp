/*
 * Measures what a window shows, for tests that switch its look. One group of functions turns a
 * picture into numbers: pixels are counted by colour, and the commonest colour is compared with
 * the others by contrast ratio. Another reads the built-in translation tables and works out which
 * texts would betray a language left behind. The rest walk a widget tree for shown texts, icons
 * and switches, and test whether a widget's centre is free of others. Nothing is kept between
 * calls except one compiled pattern.
 */
#include "look_switch_fixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "controls/overflow_tooltip_text.h"
#include "controls/toggle_switch.h"

namespace look_check {

namespace {

// Undoes the sRGB curve for one 0 to 255 channel. Dark values take the straight segment: 10 gives
// 0.0392 and is divided by 12.92, while 11 gives 0.0431 and takes the power.
double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb colour) {
  return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
         0.0722 * channel(qBlue(colour));
}

bool shownAndEnabled(const QWidget& widget) {
  return widget.isVisible() && widget.isEnabled() && widget.width() > 0 && widget.height() > 0;
}

// The topmost shown widget at the point, whether or not it takes the mouse (labels do not).
const QWidget* topmostAt(const QWidget& parent, QPoint point) {
  // Qt paints later siblings over earlier ones, so the search runs from the back of the list.
  const QObjectList& children = parent.children();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    // Child windows are skipped because their geometry is in screen coordinates, not the parent's.
    const auto* child = qobject_cast<const QWidget*>(*it);
    if (child && child->isVisible() && !child->isWindow() && child->geometry().contains(point))
      return topmostAt(*child, point - child->pos());
  }
  return &parent;
}

}  // namespace

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter colour goes on top, so argument order does not matter. White on black gives 1.05 /
  // 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Ink inkIn(const QImage& picture, const QRect& area) {
  // Clipping keeps pixel() inside the picture. An area wholly outside counts nothing, leaving both
  // colours 0 and their contrast 1.
  const QRect inside = area.intersected(picture.rect());
  QHash<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      ++counts[picture.pixel(x, y) | 0xFF000000u];
  Ink found;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      found.background = it.key();
    }
  }
  // An area of a single colour keeps its background as ink, so its contrast is 1 and fails any
  // higher threshold.
  found.ink = found.background;
  double farthest = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double ratio = contrast(found.background, it.key());
    if (ratio > farthest) {
      farthest = ratio;
      found.ink = it.key();
    }
  }
  return found;
}

QHash<QString, QString> catalogue(const QString& locale) {
  QFile file(QStringLiteral(":/l10n/tables/%1.tsv").arg(locale));
  QHash<QString, QString> texts;
  if (!file.open(QIODevice::ReadOnly)) return texts;
  static const QRegularExpression argument(QStringLiteral("\\{\\d\\}"));
  for (const QByteArray& line : file.readAll().split('\n')) {
    // Skips lines without a tab (-1) and lines with an empty key (0).
    const int tab = line.indexOf('\t');
    if (tab <= 0) continue;
    const QString text = QString::fromUtf8(line.mid(tab + 1)).trimmed();
    if (!text.isEmpty() && !text.contains(argument))
      texts.insert(QString::fromUtf8(line.left(tab)), text);
  }
  return texts;
}

QSet<QString> staleTexts(const QString& current, const QStringList& locales) {
  const QHash<QString, QString> now = catalogue(current);
  QSet<QString> currentTexts;
  for (const QString& text : now) currentTexts.insert(text);
  QSet<QString> stale;
  for (const QString& other : locales) {
    if (other == current) continue;
    const QHash<QString, QString> texts = catalogue(other);
    // A text that the current locale also uses under another key is not stale, since seeing it
    // proves nothing.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      if (now.contains(it.key()) && now.value(it.key()) != it.value() &&
          !currentTexts.contains(it.value()))
        stale.insert(it.value());
  }
  return stale;
}

QList<ShownText> shownTexts(QWidget& scope) {
  QList<ShownText> texts;
  for (QWidget* widget : scope.findChildren<QWidget*>()) {
    if (!shownAndEnabled(*widget)) continue;
    QString text;
    if (auto* elided = qobject_cast<OverflowTooltipText*>(widget)) {
      text = elided->fullText();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      // Rich text is skipped because text() would return its markup, not the words on screen.
      if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) continue;
      text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      // A field shows its text, or its hint while empty.
      text = field->text().isEmpty() ? field->placeholderText() : field->displayText();
    }
    text = text.trimmed();
    if (!text.isEmpty()) texts.append({widget, text});
  }
  return texts;
}

QList<QWidget*> shownIcons(QWidget& scope) {
  QList<QWidget*> icons;
  for (QWidget* widget : scope.findChildren<QWidget*>()) {
    if (!shownAndEnabled(*widget)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      if (!button->icon().isNull() && button->text().isEmpty()) icons.append(widget);
  }
  return icons;
}

QList<ToggleSwitch*> shownSwitches(QWidget& scope) {
  QList<ToggleSwitch*> switches;
  for (ToggleSwitch* widget : scope.findChildren<ToggleSwitch*>())
    if (shownAndEnabled(*widget)) switches.append(widget);
  return switches;
}

bool uncovered(const QWidget& widget) {
  QWidget* window = widget.window();
  // Only the centre is tested. A widget scrolled out of its viewport counts as covered, because
  // the search never enters a parent that does not contain the point.
  const QWidget* top = topmostAt(*window, widget.mapTo(window, widget.rect().center()));
  // A label a button draws its face with lets the button take the pointer.
  const bool faceOf =
      widget.testAttribute(Qt::WA_TransparentForMouseEvents) && top && top == widget.parentWidget();
  return top == &widget || widget.isAncestorOf(top) || faceOf;
}

}  // namespace look_check
