#pragma once

#include <QString>

#include "base/record.h"

// One chain proxy the user keeps: traffic goes device → subscription node → this proxy.
struct LandingProxy {
  QString id;
  QString label;
  QString ip;
  int port = 1080;
  QString username;
  QString password;
  QString protocol = QStringLiteral("socks5");

  QUORVANE_RECORD(LandingProxy, id, label, ip, port, username, (password, "password", qv::Secret),
                  protocol)
};
