#pragma once

#include <QString>

#include "base/record.h"

// The chain proxy that every proxy of the configuration is sent through.
struct ActiveLandingProxy {
  QString id;
  QString label;
  QString ip;
  int port = 1080;
  QString username;
  QString password;
  QString protocol = QStringLiteral("socks5");

  QUORVANE_RECORD(ActiveLandingProxy, id, label, ip, port, username,
                  (password, "password", qv::Secret), protocol)
};
