/*
 * Derives what the proxies page and the node map show from the profiles, the settings and the
 * core's groups. One path leads from the current profile to its stored choices and, joined with
 * the groups indexed by name, to the proxy a name resolves to and that proxy's delay. Another
 * leads from the groups shown through the search query to the tab state. Many watches pass a
 * selector that cuts the source down to the part used, so a change elsewhere in the source gives
 * an equal value and causes no new computation.
 */
#include "model/proxy_providers.h"

#include "base/enum_table.h"
#include "model/groups_view.h"
#include "model/layout_providers.h"
#include "model/node_map.h"
#include "model/page_providers.h"
#include "model/private/groups_structure.h"
#include "model/proxy_selection.h"
#include "model/query_tag.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"

namespace {

// Turns the pointer into a copy, so the provider's value does not depend on how long the list
// lives; no match gives an absent profile.
std::optional<Profile> profileWithId(const QList<Profile>& profiles, std::optional<qint64> id) {
  const Profile* profile = findProfileById(profiles, id);
  return profile ? std::optional<Profile>(*profile) : std::nullopt;
}

// Absent in two cases: there is no profile, or the profile names no group.
std::optional<QString> currentGroupNameOf(const std::optional<Profile>& profile) {
  return profile ? profile->currentGroupName : std::nullopt;
}

}  // namespace

const StateProvider<QList<Profile>, ProfilesNotifier> profilesProvider(
    QStringLiteral("profilesProvider"), Keep::kept);

const DerivedProvider<std::optional<Profile>> currentProfileProvider(
    QStringLiteral("currentProfileProvider"), [](Ref& ref) {
      const std::optional<qint64> id = ref.watch(currentProfileIdProvider);
      // The id is watched separately and captured here, so a switch of profile and a change to
      // this profile both recompute, while an edit to another profile selects an equal value.
      return ref.watch(profilesProvider, [id](const QList<Profile>& profiles) {
        return profileWithId(profiles, id);
      });
    });

const DerivedFamily<std::optional<qint64>, std::optional<Profile>> profileProvider(
    QStringLiteral("profileProvider"), [](Ref& ref, const std::optional<qint64>& id) {
      // The id is the family's argument and fixed for this member, so the list is the one thing to
      // watch.
      return ref.watch(profilesProvider, [id](const QList<Profile>& profiles) {
        return profileWithId(profiles, id);
      });
    });

const DerivedProvider<QMap<QString, QString>> selectedMapProvider(
    QStringLiteral("selectedMapProvider"), [](Ref& ref) {
      return ref.watch(currentProfileProvider, [](const std::optional<Profile>& profile) {
        return profile ? profile->selectedMap : QMap<QString, QString>();
      });
    });

const DerivedProvider<GroupsState> currentGroupsStateProvider(
    QStringLiteral("currentGroupsStateProvider"), [](Ref& ref) {
      const Mode mode =
          ref.watch(patchClashConfigProvider, [](const ClashConfig& c) { return c.mode; });
      const GroupsStructure core = ref.watch(
          groupsProvider, [](const QList<Group>& groups) { return GroupsStructure{groups}; });
      GroupsState shown = shownGroups(mode, core.groups);
      // Only the list of groups is replaced; whatever else shownGroups set in the state stays.
      shown.value = withoutCurrentChoices(std::move(shown.value));
      return shown;
    });

const DerivedFamily<QString, GroupsState> filterGroupsStateProvider(
    QStringLiteral("filterGroupsStateProvider"), [](Ref& ref, const QString& query) {
      return filterGroups(ref.watch(currentGroupsStateProvider), query);
    });

const DerivedProvider<int> getProxiesColumnsProvider(
    QStringLiteral("getProxiesColumnsProvider"), [](Ref& ref) {
      const ProxiesLayout layout = ref.watch(proxiesStyleSettingProvider,
                                             [](const ProxiesStyleProps& p) { return p.layout; });
      // Recomputed on each width change, but a width that yields the same column count leaves the
      // tab state as it was.
      return proxiesColumnsFor(ref.watch(contentWidthProvider), layout);
    });

const DerivedProvider<ProxiesTabState> proxiesTabStateProvider(
    QStringLiteral("proxiesTabStateProvider"), [](Ref& ref) {
      // The query comes first because it is the argument of the filter family: each query text has
      // its own filtered state.
      const QString query = ref.watch(queryProvider(QueryTag::proxies));
      // The values are positional and must keep the order of the fields in ProxiesTabState:
      // groups, current group name, card type, columns.
      return ProxiesTabState{ref.watch(filterGroupsStateProvider(query)).value,
                             ref.watch(currentProfileProvider, currentGroupNameOf),
                             ref.watch(proxiesStyleSettingProvider,
                                       [](const ProxiesStyleProps& p) { return p.cardType; }),
                             ref.watch(getProxiesColumnsProvider)};
    });

const DerivedProvider<VM2<QList<QString>, std::optional<QString>>>
    proxiesTabControllerStateProvider(
        QStringLiteral("proxiesTabControllerStateProvider"), [](Ref& ref) {
          // Reduces the tab state to names, so a new card type or column count, which leaves both
          // parts equal, does not reach the tab bar.
          return ref.watch(proxiesTabStateProvider, [](const ProxiesTabState& state) {
            QList<QString> names;
            names.reserve(state.groups.size());
            for (const Group& group : state.groups) names.append(group.name);
            return VM2<QList<QString>, std::optional<QString>>{names, state.currentGroupName};
          });
        });

const DerivedProvider<GroupsByName> groupsByNameProvider(QStringLiteral("groupsByNameProvider"),
                                                         [](Ref& ref) {
                                                           return GroupsByName(
                                                               ref.watch(groupsProvider));
                                                         });

const DerivedFamily<QString, SelectedProxyState> realSelectedProxyStateProvider(
    QStringLiteral("realSelectedProxyStateProvider"), [](Ref& ref, const QString& groupName) {
      // Follows the whole chain of groups, so a change in the groups or in the profile's choices
      // resolves the name anew.
      return resolveSelectedProxy(groupName, ref.watch(groupsByNameProvider),
                                  ref.watch(selectedMapProvider));
    });

const DerivedFamily<QString, std::optional<QString>> getProxyNameProvider(
    QStringLiteral("getProxyNameProvider"), [](Ref& ref, const QString& groupName) {
      return ref.watch(selectedMapProvider, [groupName](const QMap<QString, QString>& selected) {
        // A missing key and an empty stored choice stay distinct: the first gives an absent value,
        // the second an empty text.
        const auto it = selected.constFind(groupName);
        return it == selected.cend() ? std::nullopt : std::optional<QString>(*it);
      });
    });

const DerivedFamily<QString, std::optional<QString>> getSelectedProxyNameProvider(
    QStringLiteral("getSelectedProxyNameProvider"), [](Ref& ref, const QString& groupName) {
      const std::optional<QString> stored = ref.watch(getProxyNameProvider(groupName));
      const std::optional<Group> group =
          ref.watch(groupsByNameProvider, [groupName](const GroupsByName& groups) {
            const Group* found = groups.find(groupName);
            return found ? std::optional<Group>(*found) : std::nullopt;
          });
      // An unknown group gives an absent value, while a known group without a choice gives an
      // empty text. An absent stored choice is passed on as an empty text, which
      // groupSelectedProxy takes as no choice.
      if (!group) return std::optional<QString>();
      return std::optional<QString>(groupSelectedProxy(*group, stored.value_or(QString())));
    });

const DerivedFamily<Proxy, QString> getProxyDescProvider(
    QStringLiteral("getProxyDescProvider"), [](Ref& ref, const Proxy& proxy) {
      // A type text that names no GroupType needs no lookup, so a plain proxy returns here without
      // depending on the groups.
      if (!enumFromWire<GroupType>(proxy.type)) return proxy.type;
      const QString name = proxy.name;
      const bool isGroup = ref.watch(groupsByNameProvider, [name](const GroupsByName& groups) {
        return groups.find(name) != nullptr;
      });
      // The type text alone does not decide: the name must also be found among the current groups
      // before a choice is resolved.
      if (!isGroup) return proxy.type;
      const QString chosen = ref.watch(realSelectedProxyStateProvider(name)).proxyName;
      // A proxy of type Selector that resolves to HK reads Selector(HK).
      return proxy.type + u'(' + (chosen.isEmpty() ? QStringLiteral("*") : chosen) + u')';
    });

const DerivedFamily<std::optional<QString>, QString> realTestUrlProvider(
    QStringLiteral("realTestUrlProvider"), [](Ref& ref, const std::optional<QString>& testUrl) {
      // The given URL wins unless it is blank. The app setting is watched in either case, since
      // the arguments are evaluated before the call; if both are blank the result is an empty
      // text.
      return firstNonBlank(
          testUrl,
          {ref.watch(appSettingProvider, [](const AppSettingProps& p) { return p.testUrl; })});
    });

const DerivedFamily<DelayLookup, std::optional<int>> getDelayProvider(
    QStringLiteral("getDelayProvider"), [](Ref& ref, const DelayLookup& lookup) {
      const QString url = ref.watch(realTestUrlProvider(lookup.testUrl));
      // A proxy that is no group resolves to itself: its card need not follow every read.
      const QString name = lookup.proxyName;
      const bool isGroup = ref.watch(groupsByNameProvider, [name](const GroupsByName& groups) {
        return groups.find(name) != nullptr;
      });
      // The value built by hand equals what resolveSelectedProxy returns for a name that is no
      // group.
      const SelectedProxyState state =
          isGroup ? ref.watch(realSelectedProxyStateProvider(name))
                  : SelectedProxyState{name, !name.isEmpty(), std::nullopt};
      // The test URL of the last group that made a choice goes before the one asked for. If Auto
      // has chosen HK and has the test URL U, a lookup of Auto reads the delay stored under U and
      // HK.
      const QString key = firstNonBlank(state.testUrl, {url});
      return ref.watch(delayEntryProvider(DelayKey{key, state.proxyName}));
    });

// Defined after getDelayProvider, which names it inside its callback; the extern declaration in
// the header makes that possible.
const StateFamily<DelayKey, std::optional<int>, DelayEntryNotifier> delayEntryProvider(
    QStringLiteral("delayEntryProvider"));

namespace {

// The names' places are looked up again only when the groups' proxy names change, not at every
// read of the groups (delays, selections and the order leave them as they are).
const DerivedProvider<QHash<QString, std::optional<GeoPoint>>> nodePointsByNameProvider(
    QStringLiteral("nodePointsByNameProvider"), [](Ref& ref) {
      // The names returned here are dropped: the watch serves only as the trigger. The groups
      // themselves are then fetched with read, which adds no dependency, so a new delay alone
      // starts no new lookup of places.
      ref.watch(groupsProvider, [](const QList<Group>& groups) {
        QStringList names;
        for (const Group& group : groups)
          for (const Proxy& proxy : group.all) names.append(proxy.name);
        return names;
      });
      return nodePointsByName(ref.read(groupsProvider));
    });

}  // namespace

const DerivedProvider<NodeMarkerPoints> mapNodeMarkerPointsProvider(
    QStringLiteral("mapNodeMarkerPointsProvider"), [](Ref& ref) {
      // The groups are watched whole here, so this runs at each change of them; the revision below
      // keeps such runs from reaching the markers.
      return nodeMarkerPoints(
          ref.watch(patchClashConfigProvider, [](const ClashConfig& c) { return c.mode; }),
          ref.watch(groupsProvider), ref.watch(selectedMapProvider),
          ref.watch(currentProfileProvider, currentGroupNameOf),
          ref.watch(nodePointsByNameProvider));
    });

const DerivedProvider<QString> mapNodeMarkersRevisionProvider(
    QStringLiteral("mapNodeMarkersRevisionProvider"), [](Ref& ref) {
      const Mode mode =
          ref.watch(patchClashConfigProvider, [](const ClashConfig& c) { return c.mode; });
      // Sums up the mode and the points in one text. While that text stays equal,
      // mapNodeMarkersProvider is not run again.
      return nodeMarkersRevision(mode, ref.watch(mapNodeMarkerPointsProvider));
    });

const DerivedProvider<QList<NodeMapMarker>> mapNodeMarkersProvider(
    QStringLiteral("mapNodeMarkersProvider"), [](Ref& ref) {
      // This watch is what reruns the callback, although its value is not used. Watching the
      // points instead of reading them would rebuild the markers at every change of the points.
      ref.watch(mapNodeMarkersRevisionProvider);
      return nodeMarkers(ref.read(mapNodeMarkerPointsProvider));
    });
