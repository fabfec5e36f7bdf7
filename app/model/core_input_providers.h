// What the core, the system proxy, the proxy guard and the tray act on.
#pragma once

#include <optional>

#include "model/proxies_sort_type.h"
#include "model/proxy_guard_params.h"
#include "model/proxy_state.h"
#include "state/provider_container.h"
#include "model/tray_state.h"
#include "model/tray_title_state.h"
#include "model/update_params.h"
#include "model/vm2.h"
#include "model/vm3.h"

extern const DerivedProvider<UpdateParams> updateParamsProvider;
extern const DerivedProvider<ProxyState> proxyStateProvider;
// Absent unless the proxy runs with the system proxy and the guard on.
extern const DerivedProvider<std::optional<ProxyGuardParams>> proxyGuardParamsProvider;
extern const DerivedProvider<TrayState> trayStateProvider;
extern const DerivedProvider<TrayTitleState> trayTitleStateProvider;
// (running with TUN really on, automatic system DNS switch).
extern const DerivedProvider<VM2<bool, bool>> autoSetSystemDnsStateProvider;
// (proxies page shown, sort number, sort type): a change refreshes the groups.
extern const DerivedProvider<VM3<bool, int, ProxiesSortType>> needUpdateGroupsProvider;
