#pragma once

#include <QFont>
#include <QFontInfo>

// The monospace text style of rule lines and code: "JetBrainsMono", falling back to the
// system's fixed-width font.
inline QFont monospaceFont(const QFont& base) {
  QFont font(base);
  font.setFamilies({QStringLiteral("JetBrainsMono"), QStringLiteral("JetBrains Mono"),
                    QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  // The code editor measures by one family name: hand it the one actually found.
  font.setFamily(QFontInfo(font).family());
  return font;
}
