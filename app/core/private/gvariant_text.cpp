/*
 * Reads and writes strings and string lists in GVariant's text form, and compares two such texts
 * by value. The list and string parsers run a TextReader over the text and accept it only when
 * nothing but space follows the value; otherwise they give none, not a partial value. Writing goes
 * through appendQuoted(), whose escapes the reader understands, so a written value reads back the
 * same.
 */
#include "core/private/gvariant_text.h"

namespace {

// A cursor over text it does not own, so the viewed text must outlive it.
class TextReader {
 public:
  explicit TextReader(QStringView text) : text_(text) {}

  void skipSpace() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }
  bool atEnd() const { return at_ == text_.size(); }

  bool take(QStringView expected) {
    if (!text_.sliced(at_).startsWith(expected)) return false;
    at_ += expected.size();
    return true;
  }

  // The string ends at the kind of quote it began with, so "it's" needs no escape. After a failure
  // at_ may stand inside the string, so callers give up then.
  std::optional<QString> string() {
    if (atEnd() || (text_[at_] != u'\'' && text_[at_] != u'"')) return std::nullopt;
    const QChar quote = text_[at_++];
    QString value;
    while (!atEnd()) {
      const QChar c = text_[at_++];
      if (c == quote) return value;
      if (c != u'\\') {
        value.append(c);
        continue;
      }
      if (atEnd()) return std::nullopt;
      const QChar escaped = text_[at_++];
      switch (escaped.unicode()) {
        case 'a':
          value.append(u'\a');
          break;
        case 'b':
          value.append(u'\b');
          break;
        case 'f':
          value.append(u'\f');
          break;
        case 'n':
          value.append(u'\n');
          break;
        case 'r':
          value.append(u'\r');
          break;
        case 't':
          value.append(u'\t');
          break;
        case 'v':
          value.append(u'\v');
          break;
        case 'u':
        case 'U': {
          const std::optional<char32_t> code = hexDigits(escaped == u'u' ? 4 : 8);
          // Values past the last code point and lone surrogates are refused. "\U0001f600" passes
          // and becomes two QChars.
          if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF))
            return std::nullopt;
          value.append(QString::fromUcs4(&*code, 1));
          break;
        }
        default:
          value.append(escaped);  // \\, \', \" and any other character as itself
      }
    }
    return std::nullopt;
  }

 private:
  std::optional<char32_t> hexDigits(int count) {
    if (text_.size() - at_ < count) return std::nullopt;
    bool ok = false;
    const uint code = text_.sliced(at_, count).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    at_ += count;
    return char32_t(code);
  }

  QStringView text_;
  qsizetype at_ = 0;
};

void appendQuoted(QString& out, const QString& value) {
  out.append(u'\'');
  for (const QChar c : value) {
    if (c == u'\'' || c == u'\\') {
      out.append(u'\\');
      out.append(c);
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
    } else {
      out.append(c);
    }
  }
  out.append(u'\'');
}

std::optional<int> parseInteger(QStringView text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<QString> parseGVariantString(QStringView text) {
  TextReader reader(text);
  reader.skipSpace();
  std::optional<QString> value = reader.string();
  reader.skipSpace();
  if (!reader.atEnd()) return std::nullopt;
  return value;
}

std::optional<QStringList> parseGVariantStringList(QStringView text) {
  TextReader reader(text);
  reader.skipSpace();
  // GVariant prints an empty string array as "@as []", because empty brackets alone do not tell
  // the element type.
  if (reader.take(u"@as")) reader.skipSpace();
  if (!reader.take(u"[")) return std::nullopt;
  QStringList values;
  reader.skipSpace();
  // An empty list is settled before the loop, so a "]" after a comma, as in "['a',]", is refused.
  if (!reader.take(u"]")) {
    for (;;) {
      reader.skipSpace();
      std::optional<QString> value = reader.string();
      if (!value) return std::nullopt;
      values.append(std::move(*value));
      reader.skipSpace();
      if (reader.take(u"]")) break;
      if (!reader.take(u",")) return std::nullopt;
    }
  }
  reader.skipSpace();
  if (!reader.atEnd()) return std::nullopt;
  return values;
}

QString gvariantString(const QString& value) {
  QString out;
  appendQuoted(out, value);
  return out;
}

QString gvariantStringList(const QStringList& values) {
  QString out = QStringLiteral("[");
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) out.append(QStringLiteral(", "));
    appendQuoted(out, values[i]);
  }
  out.append(u']');
  return out;
}

// The kind of a decides how b is read, and a b of another kind is unequal. So 'x' equals "x" and
// @as [] equals []; other kinds, such as true, match just by their trimmed text.
bool sameGVariantValue(QStringView a, QStringView b) {
  if (a.trimmed() == b.trimmed()) return true;
  if (const std::optional<QString> text = parseGVariantString(a))
    return text == parseGVariantString(b);
  if (const std::optional<QStringList> list = parseGVariantStringList(a))
    return list == parseGVariantStringList(b);
  if (const std::optional<int> number = parseInteger(a)) return number == parseInteger(b);
  return false;
}
