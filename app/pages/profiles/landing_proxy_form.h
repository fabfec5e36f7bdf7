#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "profiles/landing_proxy.h"

// The fields of the chain proxy editor, their checks and the entry "Save" makes.
class LandingProxyForm {
 public:
  // Filled from the entry; without one every text is empty but the port ("1080").
  explicit LandingProxyForm(std::optional<LandingProxy> proxy);

  bool isNew() const { return !proxy_; }
  // The check texts; empty when the field passes.
  QString serverError() const;
  QString portError() const;
  // The entry with trimmed texts (a new one gets the id now() gives), or none while a field
  // fails.
  std::optional<LandingProxy> submit(const std::function<qint64()>& nowMillis) const;

  QString label;
  QString server;
  QString port = QStringLiteral("1080");
  QString username;
  QString password;
  QString protocol = QStringLiteral("socks5");
  bool passwordHidden = true;

 private:
  std::optional<LandingProxy> proxy_;
};
