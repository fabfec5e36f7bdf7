/*
 * Rewrites log text so that host names, addresses and URLs are hidden. maskLogText passes one
 * string through five steps in turn: hosts after a DNS tag, IPv4, bracketed IPv6, URLs, then the
 * domain names that remain. Cheap scans of the text decide whether a step's regular expressions
 * run at all. The steps share replaceEach, which rebuilds the text around the matches of one
 * pattern.
 */
#include "base/log_masking.h"

#include <QRegularExpression>
#include <array>

namespace {

const QString kMask = QStringLiteral("****");

#define QV_HOST "([a-zA-Z0-9]([a-zA-Z0-9-]*[a-zA-Z0-9])?(\\.[a-zA-Z0-9]([a-zA-Z0-9-]*[a-zA-Z0-9])?)+)"

// The patterns, compiled once for the life of the process.
struct MaskPatterns {
  std::array<QRegularExpression, 4> dns{
      QRegularExpression(QStringLiteral("\\[DNS\\]\\s+resolve\\s+" QV_HOST)),
      QRegularExpression(QStringLiteral("\\[DNS\\]\\s+" QV_HOST "\\s+-->")),
      QRegularExpression(QStringLiteral("\\[DNS\\]\\s+cache\\s+hit\\s+" QV_HOST)),
      QRegularExpression(QStringLiteral("\\[DNS\\]\\s+resolve\\s+" QV_HOST "\\s+error")),
  };
  QRegularExpression ipv4{QStringLiteral("\\b(\\d{1,3})\\.(\\d{1,3})\\.\\d{1,3}\\.(\\d{1,3})\\b")};
  QRegularExpression ipv6{QStringLiteral("\\[([0-9a-fA-F:]+)\\]")};
  // Stops at white space, angle brackets, a double quote or a closing parenthesis, so the
  // punctuation around a quoted URL survives.
  QRegularExpression url{QStringLiteral("https?://[^\\s<>\")]+"),
                         QRegularExpression::CaseInsensitiveOption |
                             QRegularExpression::UseUnicodePropertiesOption};
  QRegularExpression domain{
      QStringLiteral("\\b(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?\\.)+[a-zA-Z]{2,63}\\b")};

  MaskPatterns() {
    // optimize() compiles at once instead of during the first matches.
    for (auto& pattern : dns) pattern.optimize();
    ipv4.optimize();
    ipv6.optimize();
    url.optimize();
    domain.optimize();
  }
};

#undef QV_HOST

const MaskPatterns& patterns() {
  static const MaskPatterns instance;
  return instance;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlnum(QChar c) { return isAsciiDigit(c) || isAsciiLetter(c); }

// A dot between two characters that satisfy the tests: the cheap necessary condition of the
// IPv4 (digit.digit) and domain (alnum.letter) patterns.
template <typename Before, typename After>
bool hasDotBetween(const QString& text, Before before, After after) {
  // Starts at 1 and stops before the last character, so both neighbours of the dot exist.
  for (qsizetype i = text.indexOf(u'.', 1); i > 0 && i + 1 < text.size(); i = text.indexOf(u'.', i + 1))
    if (before(text[i - 1]) && after(text[i + 1])) return true;
  return false;
}

bool isHexOrColon(QChar c) {
  return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':';
}

// A "[" followed by hex digits and colons, at least one colon, and "]".
bool hasBracketedIpv6(const QString& text) {
  for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
    qsizetype i = open + 1;
    bool colon = false;
    while (i < text.size() && isHexOrColon(text[i])) colon |= text[i++] == u':';
    // "[12:3f]" passes; "[123]" has no colon and fails, and the search goes on at the next "[".
    if (colon && i < text.size() && text[i] == u']') return true;
  }
  return false;
}

// Replaces every match by what the function makes of it.
template <typename Replace>
QString replaceEach(const QString& text, const QRegularExpression& pattern, Replace replace) {
  QRegularExpressionMatchIterator it = pattern.globalMatch(text);
  // Without a match the text is returned as it is, with no rebuilding.
  if (!it.hasNext()) return text;
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    out += QStringView(text).mid(last, match.capturedStart() - last);
    out += replace(match);
    last = match.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

QString maskDnsHosts(QString text) {
  for (const QRegularExpression& pattern : patterns().dns) {
    text = replaceEach(text, pattern, [](const QRegularExpressionMatch& match) {
      QString matched = match.captured(0);
      const QString host = match.captured(1);
      // The first occurrence is the captured host itself: a host contains a dot, and the words the
      // patterns allow before it have none.
      const qsizetype at = matched.indexOf(host);
      return matched.replace(at, host.size(), kMask);
    });
  }
  return text;
}

bool isPrivateOctets(int first, int second) {
  return first == 10 || first == 127 || (first == 172 && second >= 16 && second <= 31) ||
         (first == 192 && second == 168);
}

QString maskIpv4(const QString& text) {
  return replaceEach(text, patterns().ipv4, [](const QRegularExpressionMatch& match) {
    const QString first = match.captured(1);
    // Private addresses stay readable. At most three digits are captured, so toInt cannot
    // overflow.
    if (isPrivateOctets(first.toInt(), match.captured(2).toInt())) return match.captured(0);
    return first + QStringLiteral(".***.***.*") + match.captured(3).right(1);
  });
}

QString maskIpv6(const QString& text) {
  return replaceEach(text, patterns().ipv6, [](const QRegularExpressionMatch& match) {
    const QString inner = match.captured(1);
    if (!inner.contains(u':')) return match.captured(0);
    // Keeps only the group before the first colon: "[2001:db8::1]" becomes
    // "[2001:****:****:****]", and "[::1]", whose first group is empty, becomes
    // "[:****:****:****]".
    return u'[' + inner.section(u':', 0, 0) + QStringLiteral(":****:****:****]");
  });
}

QString replaceAllWithMask(const QString& text, const QRegularExpression& pattern) {
  return replaceEach(text, pattern, [](const QRegularExpressionMatch&) { return kMask; });
}

}  // namespace

bool isPrivateIpv4(const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.size() != 4) return false;
  bool firstOk = false, secondOk = false;
  const int first = parts[0].toInt(&firstOk);
  const int second = parts[1].toInt(&secondOk);
  return firstOk && secondOk && isPrivateOctets(first, second);
}

QString maskUrls(const QString& text) {
  if (!text.contains(QLatin1String("://"))) return text;
  return replaceAllWithMask(text, patterns().url);
}

QString maskLogText(const QString& text) {
  QString out = text;
  if (out.contains(QLatin1String("[DNS]"))) out = maskDnsHosts(std::move(out));
  if (hasDotBetween(out, isAsciiDigit, isAsciiDigit)) out = maskIpv4(out);
  if (hasBracketedIpv6(out)) out = maskIpv6(out);
  out = maskUrls(out);
  if (hasDotBetween(out, isAsciiAlnum, isAsciiLetter)) out = replaceAllWithMask(out, patterns().domain);
  return out;
}
