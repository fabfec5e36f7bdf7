/*
 * Fills the fields from an existing entry, checks server and port as raw text, and builds the
 * result from the trimmed texts; the original is kept for its id.
 */
#include "pages/profiles/landing_proxy_form.h"

#include "l10n/message_catalogue.h"

namespace {

std::optional<int> portNumber(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  // toInt() refuses an empty text and "80a"; 0 and 65536 parse but lie outside the range of ports.
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

LandingProxyForm::LandingProxyForm(std::optional<LandingProxy> proxy) : proxy_(std::move(proxy)) {
  if (!proxy_) return;
  label = proxy_->label;
  server = proxy_->ip;
  port = QString::number(proxy_->port);
  username = proxy_->username;
  password = proxy_->password;
  protocol = proxy_->protocol;
}

QString LandingProxyForm::serverError() const {
  return server.trimmed().isEmpty() ? appMessages().landingProxyServerRequired() : QString();
}

QString LandingProxyForm::portError() const {
  if (port.trimmed().isEmpty()) return appMessages().landingProxyPortRequired();
  return portNumber(port) ? QString() : appMessages().landingProxyPortInvalid();
}

std::optional<LandingProxy> LandingProxyForm::submit(
    const std::function<qint64()>& nowMillis) const {
  if (!serverError().isEmpty() || !portError().isEmpty()) return std::nullopt;
  LandingProxy result;
  // An edited entry keeps its id, by which the page finds it again.
  result.id = proxy_ ? proxy_->id : QString::number(nowMillis());
  result.label = label.trimmed();
  result.ip = server.trimmed();
  // The port check above has passed, so the fallback is never taken.
  result.port = portNumber(port).value_or(1080);
  result.username = username.trimmed();
  result.password = password.trimmed();
  result.protocol = protocol;
  return result;
}
