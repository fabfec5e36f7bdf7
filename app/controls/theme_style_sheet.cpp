/*
 * Builds style sheets by filling a scheme's colours into templates. roleColours turns the scheme
 * into a table from field name to colour, and expanded walks the template once, replacing each
 * token it knows and copying everything else. The built-in template and a caller's own sheet share
 * this path, so both use the same token syntax. Only the built-in one gets the combo box arrow
 * added, as its image depends on the scheme's brightness.
 */
#include "controls/theme_style_sheet.h"

#include <QHash>
#include <QRegularExpression>
#include <tuple>

namespace {

// {role} stands for the role's colour, {role/NN} for it at alpha NN of 255.
constexpr char16_t kTemplate[] =
    uR"(
QPushButton {
  background: {primary}; color: {onPrimary}; border: none; border-radius: 20px;
  padding: 8px 24px; min-height: 24px;
}
QPushButton:hover { background: {primary/230}; }
QPushButton:pressed { background: {primary/204}; }
QPushButton:disabled { background: {onSurface/31}; color: {onSurface/97}; }
QPushButton:flat { background: transparent; color: {primary}; padding: 8px 12px; }
QPushButton:flat:hover { background: {primary/20}; }
QPushButton:flat:pressed { background: {primary/31}; }
QPushButton:flat:disabled { background: transparent; color: {onSurface/97}; }
QPushButton[segment] {
  background: transparent; color: {onSurface}; border: 1px solid {outline}; border-radius: 0;
  padding: 8px 12px; min-height: 22px;
}
QPushButton[segment]:hover { background: {onSurface/20}; }
QPushButton[segment]:checked { background: {secondaryContainer}; color: {onSecondaryContainer}; }
QPushButton[segment="first"] { border-top-left-radius: 20px; border-bottom-left-radius: 20px; }
QPushButton[segment="middle"] { border-left: none; }
QPushButton[segment="last"] { border-left: none; border-top-right-radius: 20px; border-bottom-right-radius: 20px; }
QToolButton { background: transparent; color: {onSurfaceVariant}; border: none; border-radius: 20px; padding: 8px; }
QToolButton:hover { background: {onSurfaceVariant/20}; }
QToolButton:pressed, QToolButton:checked { background: {secondaryContainer}; color: {onSecondaryContainer}; }
/* Text fields take their text colour from the palette: a colour here would also turn their hint
   into the text colour at half alpha, too faint to read. */
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
  background: {surfaceContainerHighest}; border: 1px solid {outline};
  border-radius: 4px; padding: 6px 12px; selection-background-color: {primary};
  selection-color: {onPrimary};
}
QSpinBox, QDoubleSpinBox, QComboBox { color: {onSurface}; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QComboBox:focus { border: 2px solid {primary}; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled {
  color: {onSurface/97}; border-color: {onSurface/31};
}
QComboBox::drop-down {
  subcontrol-origin: padding; subcontrol-position: center right; width: 20px; border: none;
  background: transparent;
}
QComboBox QAbstractItemView, QMenu {
  background: {surfaceContainer}; color: {onSurface}; border: none; padding: 8px 0;
}
QMenu::item { padding: 8px 16px; }
QMenu::item:selected { background: {onSurface/20}; }
QMenu::item:disabled { color: {onSurface/97}; }
QMenu::separator { height: 1px; background: {outlineVariant}; margin: 8px 0; }
QToolTip { background: {inverseSurface}; color: {onInverseSurface}; border: none; padding: 4px 8px; }
QAbstractItemView {
  background: transparent; color: {onSurface}; selection-background-color: {secondaryContainer};
  selection-color: {onSecondaryContainer}; outline: none;
}
QAbstractItemView::item:hover { background: {onSurface/20}; }
QAbstractItemView::item:selected { background: {secondaryContainer}; color: {onSecondaryContainer}; }
/* A scroll area fills its viewport and its widget: in a dialog they lie on the dialog's surface. */
DialogSurface QScrollArea, DialogSurface QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }
QScrollBar::handle { background: {outlineVariant}; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: {outline}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: {secondaryContainer}; }
QSlider::sub-page:horizontal { border-radius: 2px; background: {primary}; }
QSlider::handle:horizontal { width: 20px; height: 20px; margin: -8px 0; border-radius: 10px; background: {primary}; }
QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled { background: {onSurface/97}; }
QProgressBar { background: {secondaryContainer}; border: none; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background: {primary}; border-radius: 2px; }
QCheckBox, QRadioButton { color: {onSurface}; spacing: 12px; }
QCheckBox:disabled, QRadioButton:disabled { color: {onSurface/97}; }
QTabBar::tab { background: transparent; color: {onSurfaceVariant}; padding: 12px 16px; border: none; }
QTabBar::tab:selected { color: {primary}; border-bottom: 2px solid {primary}; }
)";

// The alpha byte is masked off and the rest padded to six digits: 0xFF0000FF gives "ff" and then
// "#0000ff". Without the padding a colour with a low red part would come out too short and be read
// wrongly or refused.
QString hex(quint32 argb) {
  return u'#' + QString::number(argb & 0xFFFFFFu, 16).rightJustified(6, u'0');
}

// The colour's own alpha byte is dropped in favour of the given one: 0xFF1976D2 at 31 gives
// rgba(25, 118, 210, 31).
QString withAlpha(quint32 argb, int alpha) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg((argb >> 16) & 0xFF)
      .arg((argb >> 8) & 0xFF)
      .arg(argb & 0xFF)
      .arg(alpha);
}

// Copies the text between tokens unchanged and appends each token's replacement. The output is not
// scanned again, so a replacement can't be taken for a token.
QString expanded(QStringView text, const QHash<QString, quint32>& roles, double textScale) {
  // Group 1 is the name, group 2 an alpha after a slash and group 3 a size after a colon; at most
  // one of the last two is captured. A token has no spaces and closes right after its name or
  // number, so an ordinary rule body such as "{ border: none; }" doesn't match. Being static, the
  // expression is built once.
  static const QRegularExpression token(
      QStringLiteral(R"(\{([A-Za-z]+)(?:/(\d+)|:(\d+(?:\.\d+)?))?\})"));
  QString out;
  // Start of the text not yet copied; it moves to the end of each match.
  qsizetype at = 0;
  for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
    out += text.sliced(at, match.capturedStart() - at);
    const auto role = roles.constFind(match.captured(1));
    // The size form is tested before the role lookup, since "text" with a number is not a colour.
    // {text:14} at scale 1.4 is 19.6 and becomes "20px"; the floor of 1 keeps a tiny size from
    // rounding to zero. "text" without a number goes on to the lookup like any other name.
    if (match.captured(1) == QLatin1String("text") && match.hasCaptured(3))
      out += QString::number(qMax(1, qRound(match.captured(3).toDouble() * textScale))) +
             QStringLiteral("px");
    else if (role == roles.cend())
      out += match.captured();  // not a role: left for the style sheet parser to refuse
    else
      out += match.hasCaptured(2) ? withAlpha(*role, match.captured(2).toInt()) : hex(*role);
    at = match.capturedEnd();
  }
  // The rest after the last token, or the whole sheet when it has none.
  out += text.sliced(at);
  return out;
}

// Collects the colours from the scheme's own field list, so a colour field added to that list can
// be used in templates under its name with no change here. The names are case-sensitive:
// {onPrimary} must be spelled just as the field is.
QHash<QString, quint32> roleColours(const ColorScheme& scheme) {
  QHash<QString, quint32> roles;
  std::apply(
      [&](const auto&... field) {
        const auto add = [&](const auto& f) {
          // Fields of another type, such as the brightness, are skipped at compile time, as they
          // could not be stored as a colour. The decay strips the const and the reference that
          // access through the const scheme adds; without it the comparison would fail for every
          // field and the table would stay empty.
          if constexpr (std::is_same_v<std::decay_t<decltype(scheme.*(f.member))>, quint32>)
            roles.insert(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())),
                         scheme.*(f.member));
        };
        (add(field), ...);
      },
      ColorScheme::recordFields());
  return roles;
}

}  // namespace

// Rule order in the template matters: where two selectors are equally specific, the later one
// wins. A checked segment button keeps its checked fill under the mouse because that rule follows
// the hover rule.
QString themeStyleSheet(const ColorScheme& scheme) {
  // A style sheet cannot colour an arrow image: each brightness has its own.
  const QString arrow = scheme.brightness == Brightness::dark
                            ? QStringLiteral(":/controls/arrows/down-dark.svg")
                            : QStringLiteral(":/controls/arrows/down-light.svg");
  // The template has no {text:N} token, so the scale of 1.0 changes nothing. The arg call binds to
  // the arrow rule alone, not to the joined sheet.
  return expanded(QStringView(kTemplate), roleColours(scheme), 1.0) +
         QStringLiteral("QComboBox::down-arrow { image: url(%1); width: 10px; height: 6px; }\n")
             .arg(arrow);
}

// Names that are not roles stay in the result as written, so a misspelt token shows up in the
// sheet instead of vanishing.
QString expandStyleTemplate(QStringView sheet, const ColorScheme& scheme, double textScale) {
  return expanded(sheet, roleColours(scheme), textScale);
}
