/*
 * Collects the host names of proxy servers from configuration text by scanning its lines, without
 * a YAML parser. A line that opens a proxy section switches collecting on; each later line goes
 * through serverValue and cleanYamlScalar, and IP addresses and repeats are dropped.
 */
#include "pages/proxy/campus_host_extraction.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Splitting "server: a.example" at "server:" gives an empty piece and " a.example", so the result
// is "a.example".
std::optional<QString> secondPiece(const QString& text, const QString& separator) {
  const QStringList pieces = text.split(separator);
  if (pieces.size() < 2) return std::nullopt;
  return pieces[1].trimmed();
}

// A quoted key has its quote before the colon, so it does not match the plain "server:" test. Only
// values of quoted keys lose their braces and commas here; the rest is left to cleanYamlScalar.
std::optional<QString> serverValue(const QString& t) {
  if (t.contains(QLatin1String("server:"))) return secondPiece(t, QStringLiteral("server:"));
  const bool doubleQuoted = t.contains(QLatin1String("\"server\":"));
  if (!doubleQuoted && !t.contains(QLatin1String("'server':"))) {
    if (t.contains(QLatin1String("server ="))) return secondPiece(t, QStringLiteral("server ="));
    return std::nullopt;
  }
  std::optional<QString> value =
      secondPiece(t, doubleQuoted ? QStringLiteral("\"server\":") : QStringLiteral("'server':"));
  if (!value) return std::nullopt;
  QString v = *value;
  if (v.size() >= 2 &&
      ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
    v = v.mid(1, v.size() - 2);
  static const QRegularExpression braceOrComma(QStringLiteral("[,}]"));
  v = v.remove(braceOrComma).trimmed();
  if (v.isEmpty()) return std::nullopt;
  return v;
}

bool isAddress(const QString& host) {
  static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$"));
  return ipv4.match(host).hasMatch() || (host.contains(u':') && host.size() > 2);
}

}  // namespace

QStringList extractProxyServerHosts(const QString& yaml) {
  QStringList hosts;
  bool inProxies = false;
  for (const QString& line : yaml.split(u'\n')) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1String("proxies:")) || t.startsWith(QLatin1String("Proxy:")) ||
        t.toLower().startsWith(QLatin1String("proxy:"))) {
      inProxies = true;
      continue;
    }
    // An unindented key such as "rules:" ends the scan. Blank lines, comments, list items and keys
    // that begin with "proxy", such as "proxy-groups:", do not.
    if (inProxies && !t.isEmpty() && !line.startsWith(u' ') && !line.startsWith(u'\t') &&
        !t.startsWith(u'#') && !t.startsWith(u'-') && t.contains(u':') &&
        !t.toLower().startsWith(QLatin1String("proxy")))
      break;
    if (!inProxies) continue;
    const std::optional<QString> value = serverValue(t);
    if (!value || value->isEmpty()) continue;
    // The end of an inline map ("server: a.example}") is no part of the host name.
    const QString host = cleanYamlScalar(*value).section(u'}', 0, 0).trimmed();
    if (host.isEmpty() || isAddress(host)) continue;
    // Keeps the hosts in the order of their first appearance.
    if (!hosts.contains(host)) hosts << host;
  }
  return hosts;
}

// A quoted scalar ends at its closing quote and what follows is dropped; with no closing quote the
// text comes back whole.
QString cleanYamlScalar(const QString& text) {
  const QString s = text.trimmed();
  for (const QChar quote : {QChar(u'"'), QChar(u'\'')}) {
    if (!s.startsWith(quote)) continue;
    const qsizetype end = s.indexOf(quote, 1);
    return end < 0 ? s : s.mid(1, end - 1).trimmed();
  }
  // The earliest mark wins: "a.example, port: 443}" has its comma at 9 and a space at 10, so
  // "a.example" is left. A mark at position 0 is ignored.
  qsizetype cut = -1;
  for (const QChar mark : {QChar(u' '), QChar(u','), QChar(u'#')}) {
    const qsizetype at = s.indexOf(mark);
    if (at > 0 && (cut < 0 || at < cut)) cut = at;
  }
  return (cut < 0 ? s : s.left(cut)).trimmed();
}
