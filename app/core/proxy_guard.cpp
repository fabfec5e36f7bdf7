/*
 * Calls apply_ on a repeating timer armed by update, skipping each tick for which current_ gives
 * no parameters.
 */
#include "core/proxy_guard.h"

ProxyGuard::ProxyGuard(Current current, Apply apply, QObject* parent)
    : QObject(parent), current_(std::move(current)), apply_(std::move(apply)) {
  connect(&timer_, &QTimer::timeout, this, [this] {
    // Each tick reads the parameters anew.
    if (const std::optional<ProxyGuardParams> params = current_()) apply_(*params);
  });
}

void ProxyGuard::update(const std::optional<ProxyGuardParams>& params) {
  // Stopping first means that empty parameters leave the guard disarmed.
  timer_.stop();
  if (!params) return;
  timer_.start(std::chrono::seconds(params->duration));
}
