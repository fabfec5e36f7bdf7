#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class ToggleSwitch;

// Seen in a real window after a switch of theme, language or text scale: what each shown text
// and icon looks like, judged from the X server's picture of the window.
namespace look_check {

// The WCAG contrast ratio of two colours (1 to 21).
double contrast(QRgb a, QRgb b);

// The background of a rectangle of the picture (its most frequent colour) and the colour that
// stands out most from it (the ink of a text or an icon).
struct Ink {
  QRgb background = 0;
  QRgb ink = 0;
  double contrast() const { return look_check::contrast(background, ink); }
};
Ink inkIn(const QImage& picture, const QRect& area);

// Every catalogue text of a locale by key, from the app's built-in tables; texts that take
// arguments are left out, as no widget shows them unfilled.
QHash<QString, QString> catalogue(const QString& locale);

// The texts of the other locales that the current one translates differently: a shown text
// among them was left behind by a switch.
QSet<QString> staleTexts(const QString& current, const QStringList& locales);

// A shown widget that draws a text (labels, buttons, list rows, fields), with the text it draws.
struct ShownText {
  QWidget* widget;
  QString text;
};
QList<ShownText> shownTexts(QWidget& scope);

// Shown, enabled icon buttons (an icon and no text).
QList<QWidget*> shownIcons(QWidget& scope);

// Shown, enabled switches, on and off.
QList<ToggleSwitch*> shownSwitches(QWidget& scope);

// True when nothing lies on top of the widget's centre.
bool uncovered(const QWidget& widget);

}  // namespace look_check
