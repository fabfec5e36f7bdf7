#pragma once

#include <QString>

#include "profiles/landing_proxy_store.h"

// The stored chain proxies; an error text when the document exists but cannot be read (the
// store is then empty and must not be saved over it).
struct LandingProxyLoad {
  LandingProxyStore store;
  QString error;

  bool readable() const { return error.isEmpty(); }
};
