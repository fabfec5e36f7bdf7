#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Values in GVariant's text form, as gsettings prints and reads them: strings ('…' or "…" with
// backslash escapes), lists of strings ("[…]", "@as []" when empty) and integers.
std::optional<QString> parseGVariantString(QStringView text);
std::optional<QStringList> parseGVariantStringList(QStringView text);

// Text forms that read back as exactly the given value, whatever characters it holds.
QString gvariantString(const QString& value);
QString gvariantStringList(const QStringList& values);

// Whether two texts hold the same value, however each is quoted or spaced.
bool sameGVariantValue(QStringView a, QStringView b);
