// Profiles, the groups shown, the proxy each group really uses, and the delays to show.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/delay_entry_notifier.h"
#include "model/delay_key.h"
#include "model/delay_lookup.h"
#include "model/groups_by_name.h"
#include "model/groups_state.h"
#include "model/node_map.h"
#include "model/node_map_marker.h"
#include "model/profile.h"
#include "model/profiles_notifier.h"
#include "model/proxies_tab_state.h"
#include "model/proxy.h"
#include "model/selected_proxy_state.h"
#include "model/vm2.h"
#include "state/provider_container.h"

extern const StateProvider<QList<Profile>, ProfilesNotifier> profilesProvider;
extern const DerivedProvider<std::optional<Profile>> currentProfileProvider;
extern const DerivedFamily<std::optional<qint64>, std::optional<Profile>> profileProvider;
// The current profile's choices per group; empty without a current profile.
extern const DerivedProvider<QMap<QString, QString>> selectedMapProvider;

extern const DerivedProvider<GroupsState> currentGroupsStateProvider;
extern const DerivedFamily<QString, GroupsState> filterGroupsStateProvider;
extern const DerivedProvider<int> getProxiesColumnsProvider;
extern const DerivedProvider<ProxiesTabState> proxiesTabStateProvider;
// The tab bar's inputs: the group names and the current group name.
extern const DerivedProvider<VM2<QList<QString>, std::optional<QString>>>
    proxiesTabControllerStateProvider;

// groupsProvider indexed by name, once per read.
extern const DerivedProvider<GroupsByName> groupsByNameProvider;
extern const DerivedFamily<QString, SelectedProxyState> realSelectedProxyStateProvider;
extern const DerivedFamily<QString, std::optional<QString>> getProxyNameProvider;
extern const DerivedFamily<QString, std::optional<QString>> getSelectedProxyNameProvider;
extern const DerivedFamily<Proxy, QString> getProxyDescProvider;
extern const DerivedFamily<std::optional<QString>, QString> realTestUrlProvider;
// One stored result of delayDataSourceProvider, told only when that result changes.
extern const StateFamily<DelayKey, std::optional<int>, DelayEntryNotifier> delayEntryProvider;
// The delay of the proxy a name finally uses: absent = never measured, 0 = running, -1 = failed.
extern const DerivedFamily<DelayLookup, std::optional<int>> getDelayProvider;

// The groups' proxies placed on the map, computed once per change of its inputs.
extern const DerivedProvider<NodeMarkerPoints> mapNodeMarkerPointsProvider;
// Changes only when a marker appears, goes or changes its selection.
extern const DerivedProvider<QString> mapNodeMarkersRevisionProvider;
// Watches only the revision and reads the points.
extern const DerivedProvider<QList<NodeMapMarker>> mapNodeMarkersProvider;
