/*
 * Derives the values that drive the core, the system proxy, its guard and the tray from the
 * settings and runtime providers. Each provider watches its sources, mostly through selectors that
 * pick out the few fields it needs, and packs them into one value. The two helpers give several
 * providers the same reading of "running" and of the mixed port.
 */
#include "model/core_input_providers.h"

#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/traffic_show.h"

namespace {

// Running means that a run time is present, whatever its value: a run time of 0 still counts as
// started.
bool watchIsStart(Ref& ref) {
  return ref.watch(runTimeProvider, [](const std::optional<qint64>& t) { return t.has_value(); });
}

int watchMixedPort(Ref& ref) {
  return ref.watch(patchClashConfigProvider, [](const ClashConfig& c) { return c.mixedPort; });
}

}  // namespace

const DerivedProvider<UpdateParams> updateParamsProvider(
    QStringLiteral("updateParamsProvider"), [](Ref& ref) {
      const RouteMode routeMode =
          ref.watch(networkSettingProvider, [](const NetworkProps& p) { return p.routeMode; });
      // The members are filled by position, so this list must follow the field order of
      // UpdateParams; two swapped bools would still compile.
      UpdateParams params = ref.watch(patchClashConfigProvider, [](const ClashConfig& c) {
        return UpdateParams{
            c.tun,      c.mixedPort, c.allowLan,      c.findProcessMode,    c.mode,
            c.logLevel, c.ipv6,      c.tcpConcurrent, c.externalController, c.unifiedDelay};
      });
      // The stored TUN settings are replaced by the effective ones for the route mode, so the core
      // is given the result of getRealTun and not the raw setting.
      params.tun = getRealTun(params.tun, routeMode);
      return params;
    });

const DerivedProvider<ProxyState> proxyStateProvider(
    QStringLiteral("proxyStateProvider"), [](Ref& ref) {
      // Only two of the network settings matter here, so the selector leaves the others out of the
      // watched value.
      const auto network = ref.watch(networkSettingProvider, [](const NetworkProps& p) {
        return VM2<bool, QList<QString>>{p.systemProxy, p.bypassDomain};
      });
      return ProxyState{watchIsStart(ref), network.a, network.b, watchMixedPort(ref)};
    });

const DerivedProvider<std::optional<ProxyGuardParams>> proxyGuardParamsProvider(
    QStringLiteral("proxyGuardParamsProvider"), [](Ref& ref) -> std::optional<ProxyGuardParams> {
      // All three sources are watched before the early return, so every run reads the same inputs
      // even when the result is absent.
      const bool isStart = watchIsStart(ref);
      const NetworkProps network = ref.watch(networkSettingProvider);
      const int port = watchMixedPort(ref);
      if (!isStart || !network.systemProxy || !network.enableProxyGuard) return std::nullopt;
      // The guard's interval is held within 5 to 600: a stored 2 becomes 5 and a stored 1000
      // becomes 600.
      return ProxyGuardParams{port, network.bypassDomain,
                              qBound(5, network.proxyGuardDuration, 600)};
    });

const DerivedProvider<TrayState> trayStateProvider(
    QStringLiteral("trayStateProvider"), [](Ref& ref) {
      const auto patch = ref.watch(patchClashConfigProvider, [](const ClashConfig& c) {
        return VM3<Mode, int, bool>{c.mode, c.mixedPort, c.tun.enable};
      });
      const auto app = ref.watch(appSettingProvider, [](const AppSettingProps& p) {
        return VM3<bool, std::optional<QString>, bool>{p.autoLaunch, p.locale, p.showTrayTitle};
      });
      // Filled by position as well, with four bools in a row: auto launch, system proxy, TUN and
      // running. Keep them in the order of TrayState's fields, since the compiler cannot notice a
      // swap.
      return TrayState{
          patch.a,
          patch.b,
          app.a,
          ref.watch(networkSettingProvider, [](const NetworkProps& p) { return p.systemProxy; }),
          patch.c,
          watchIsStart(ref),
          app.b,
          ref.watch(systemBrightnessProvider),
          ref.watch(currentGroupsStateProvider).value,
          ref.watch(selectedMapProvider),
          app.c};
    });

const DerivedProvider<TrayTitleState> trayTitleStateProvider(
    QStringLiteral("trayTitleStateProvider"), [](Ref& ref) {
      // newestTraffic serves as the selector, so the title gets a single sample instead of the
      // whole traffic history.
      const Traffic newest = ref.watch(trafficsProvider, newestTraffic);
      return TrayTitleState{newest, ref.watch(appSettingProvider, [](const AppSettingProps& p) {
                              return p.showTrayTitle;
                            })};
    });

const DerivedProvider<VM2<bool, bool>> autoSetSystemDnsStateProvider(
    QStringLiteral("autoSetSystemDnsStateProvider"), [](Ref& ref) {
      // Both are read into locals first, because && would skip the second watch while the proxy is
      // stopped.
      const bool isStart = watchIsStart(ref);
      const bool realTun = ref.watch(realTunEnableProvider);
      return VM2<bool, bool>{isStart && realTun,
                             ref.watch(networkSettingProvider,
                                       [](const NetworkProps& p) { return p.autoSetSystemDns; })};
    });

const DerivedProvider<VM3<bool, int, ProxiesSortType>> needUpdateGroupsProvider(
    QStringLiteral("needUpdateGroupsProvider"), [](Ref& ref) {
      // The page label is reduced to a bool, so moving between two pages other than the proxies
      // page leaves this value equal.
      return VM3<bool, int, ProxiesSortType>{
          ref.watch(currentPageLabelProvider,
                    [](PageLabel label) { return label == PageLabel::proxies; }),
          ref.watch(sortNumProvider),
          ref.watch(proxiesStyleSettingProvider,
                    [](const ProxiesStyleProps& p) { return p.sortType; })};
    });
