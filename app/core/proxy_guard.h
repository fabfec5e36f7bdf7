#pragma once

#include <QTimer>
#include <functional>
#include <optional>

#include "model/proxy_guard_params.h"

// Re-applies the system proxy at the guard's interval while it has parameters (the proxy runs
// with the system proxy and the guard on). Every change of the parameters re-arms it.
class ProxyGuard : public QObject {
  Q_OBJECT

 public:
  using Apply = std::function<void(const ProxyGuardParams&)>;
  using Current = std::function<std::optional<ProxyGuardParams>()>;

  ProxyGuard(Current current, Apply apply, QObject* parent = nullptr);

  void update(const std::optional<ProxyGuardParams>& params);
  bool isArmed() const { return timer_.isActive(); }

 private:
  Current current_;
  Apply apply_;
  QTimer timer_;
};
