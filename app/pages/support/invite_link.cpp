/*
 * Turns an invite code into text to share and into a file name for its QR image. buildInviteLink
 * tries its sources in order and falls back to joinedHead, plain text splitting, when the API
 * address does not give a usable host.
 */
#include "pages/support/invite_link.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QString joinedHead(const QString& base, const QString& code) {
  const QStringList pieces = base.split(QLatin1Char('/'));
  if (pieces.size() < 3) return code;
  QString head = pieces.mid(0, 3).join(QLatin1Char('/'));
  if (head.endsWith(QLatin1Char('/'))) head.chop(1);
  return head + QStringLiteral("/#/register?code=") + code;
}

}  // namespace

QString buildInviteLink(const QString& configuredLink, const std::optional<QString>& apiBaseUrl,
                        const QString& code) {
  if (!configuredLink.isEmpty()) return configuredLink + code;
  if (!apiBaseUrl || apiBaseUrl->isEmpty()) return code;
  const QUrl parsed(*apiBaseUrl, QUrl::StrictMode);
  if (!parsed.isValid()) return joinedHead(*apiBaseUrl, code);
  QUrl origin;
  origin.setScheme(parsed.scheme().isEmpty() ? QStringLiteral("https") : parsed.scheme());
  origin.setHost(parsed.host());
  // Port 443 on https is dropped while 8443 stays. A scheme other than these two has no default
  // here, so its explicit port is kept.
  const int defaultPort = origin.scheme() == QLatin1String("http")    ? 80
                          : origin.scheme() == QLatin1String("https") ? 443
                                                                      : -1;
  if (parsed.port() != -1 && parsed.port() != defaultPort) origin.setPort(parsed.port());
  // An address without a scheme, such as "host/api", parses as a path and leaves the host empty.
  if (origin.host().isEmpty()) return joinedHead(*apiBaseUrl, code);
  QString text = origin.toString();
  if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  return text + QStringLiteral("#/register?code=") + code;
}

QString inviteQrFileName(const QString& code) {
  // Panel data must not steer the suggested path: no separators, no leading dots.
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
  // For example "../a b" becomes ".._a_b" here and "_a_b" once the leading dots are gone.
  QString safe = QString(code).replace(unsafe, QStringLiteral("_"));
  while (safe.startsWith(QLatin1Char('.'))) safe.remove(0, 1);
  // The cut to 64 characters keeps the whole name within 12 + 64 + 4 = 80.
  return QStringLiteral("invite_code_") + safe.left(64) + QStringLiteral(".png");
}
