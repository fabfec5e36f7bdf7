#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "model/proxy_state.h"
#include "model/vm2.h"
#include "platform/local_address.h"

class ProviderContainer;
class SystemDns;
class SystemProxy;

// The system proxy follows the proxy state: on while the proxy runs with the system proxy
// wanted, off (the app's own settings only) otherwise. True when the switch succeeded.
QCoro::Task<bool> applyProxyState(SystemProxy& proxy, ProxyState state);

// The app's DNS server is added while TUN really runs with the automatic switch on, and the
// original list comes back otherwise; nothing happens when the state did not change.
QCoro::Task<bool> applySystemDnsState(SystemDns& dns, VM2<bool, bool> previous,
                                      VM2<bool, bool> next);

// Keeps the local address shown current: absent for at least 300 ms after each connectivity
// change, then the newest lookup's answer (an older, slower lookup loses).
class LocalIpUpdater : public QObject {
  Q_OBJECT

 public:
  // Where the address comes from: the machine's interfaces, or a test's own.
  using AddressSource = std::function<QString()>;

  explicit LocalIpUpdater(ProviderContainer& container, AddressSource source = getLocalIpAddress,
                          QObject* parent = nullptr);

  // The connectivity callback: schedules updateLocalIp 500 ms after the last change.
  void updateLocalIpDebounced();
  QCoro::Task<void> updateLocalIp();

 private:
  ProviderContainer& container_;
  AddressSource source_;
  quint64 generation_ = 0;
};
