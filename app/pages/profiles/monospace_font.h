#pragma once

#include <QFont>

// The monospace text style of rule lines and code: "JetBrainsMono", falling back to the
// system's fixed-width font.
inline QFont monospaceFont(const QFont& base) {
  QFont font(base);
  font.setFamilies({QStringLiteral("JetBrainsMono"), QStringLiteral("JetBrains Mono"),
                    QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  return font;
}
