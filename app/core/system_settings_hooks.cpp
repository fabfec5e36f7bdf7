/*
 * Turns app state into calls on the system proxy, the system DNS and the local address provider.
 * The two free functions keep no state of their own, while LocalIpUpdater numbers its runs so that
 * overlapping ones cannot overwrite each other.
 */
#include "core/system_settings_hooks.h"

#include <QCoroTimer>
#include <QTimer>

#include "base/keyed_debouncer.h"
#include "core/system_dns.h"
#include "core/system_proxy.h"
#include "model/runtime_providers.h"
#include "platform/local_address.h"
#include "state/provider_container.h"

QCoro::Task<bool> applyProxyState(SystemProxy& proxy, ProxyState state) {
  if (state.isStart && state.systemProxy)
    co_return co_await proxy.setSystemProxy(state.port, state.bassDomain);
  co_return co_await proxy.clearSystemProxy(state.port);
}

QCoro::Task<bool> applySystemDnsState(SystemDns& dns, VM2<bool, bool> previous,
                                      VM2<bool, bool> next) {
  if (previous == next) co_return true;
  // Only (true, true) passes false, which adds the app's server; a change from that to (true,
  // false) passes true and restores the list.
  co_return co_await dns.updateSystemDns(!(next.a && next.b));
}

LocalIpUpdater::LocalIpUpdater(ProviderContainer& container, AddressSource source, QObject* parent)
    : QObject(parent), container_(container), source_(std::move(source)) {}

void LocalIpUpdater::updateLocalIpDebounced() {
  KeyedDebouncer::instance().call(
      FunctionTag::updateLocalIp, [this] { updateLocalIp(); }, 500ms);
}

QCoro::Task<void> LocalIpUpdater::updateLocalIp() {
  // A later call raises generation_ during the wait, so an earlier run finds, say, 1 against 2 and
  // leaves without writing.
  const quint64 generation = ++generation_;
  container_.notifier(localIpProvider).setState(std::nullopt);
  QTimer wait;
  wait.setSingleShot(true);
  wait.start(300ms);
  co_await wait;
  if (generation != generation_) co_return;
  container_.notifier(localIpProvider).setState(source_());
}
