/*
 * Derives the layout from the window size, the settings and the remote configuration. The width
 * gives the view mode, which in turn gives the mobile flag. The full list of navigation items
 * comes from the logs switch and the remote links, and is then filtered into the items on show and
 * the items under More. The navigation state gathers these results with the current page for the
 * shell, while the dashboard takes the content width.
 */
#include "model/layout_providers.h"

#include "model/navigation.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"

const DerivedProvider<double> viewWidthProvider(
    QStringLiteral("viewWidthProvider"),
    [](Ref& ref) { return ref.watch(viewSizeProvider, [](const Size& s) { return s.width; }); },
    Keep::kept);

const DerivedProvider<double> contentWidthProvider(QStringLiteral("contentWidthProvider"),
                                                   [](Ref& ref) {
                                                     // A view of 1000 with a side width of 200 leaves
                                                     // 800.
                                                     return ref.watch(viewWidthProvider) -
                                                            ref.watch(sideWidthProvider);
                                                   });

const DerivedProvider<ViewMode> viewModeProvider(
    QStringLiteral("viewModeProvider"),
    [](Ref& ref) { return viewModeOf(ref.watch(viewWidthProvider)); }, Keep::kept);

const DerivedProvider<bool> isMobileViewProvider(
    QStringLiteral("isMobileViewProvider"),
    [](Ref& ref) { return ref.watch(viewModeProvider) == ViewMode::mobile; }, Keep::kept);

const DerivedProvider<double> overlayTopOffsetProvider(
    QStringLiteral("overlayTopOffsetProvider"), [](Ref& ref) {
      // The size is watched but its value dropped: the offset is worked out from the mobile flag
      // and the version alone.
      ref.watch(viewSizeProvider);
      return overlayTopOffset(ref.watch(isMobileViewProvider), ref.watch(versionProvider));
    });

// Kept: the configuration often arrives while nothing watches it (on the login screen).
const StateProvider<std::optional<Json>> remoteConfigProvider(
    QStringLiteral("remoteConfigProvider"), Keep::kept);

const DerivedProvider<NavigationItemsState> navigationItemsStateProvider(
    QStringLiteral("navigationItemsStateProvider"), [](Ref& ref) {
      // Picks only the logs switch, since no other setting decides where the items are offered.
      const bool openLogs =
          ref.watch(appSettingProvider, [](const AppSettingProps& p) { return p.openLogs; });
      return NavigationItemsState{
          buildNavigationItems(openLogs, hasRemoteLinks(ref.watch(remoteConfigProvider)))};
    });

const DerivedProvider<NavigationItemsState> currentNavigationItemsStateProvider(
    QStringLiteral("currentNavigationItemsStateProvider"), [](Ref& ref) {
      return NavigationItemsState{currentNavigationItems(
          ref.watch(viewWidthProvider), ref.watch(navigationItemsStateProvider).value)};
    });

const DerivedProvider<MoreToolsSelectorState> moreToolsSelectorStateProvider(
    QStringLiteral("moreToolsSelectorStateProvider"), [](Ref& ref) {
      // Starts from the full list, not the current one: an item offered only under More is missing
      // from the current items.
      return MoreToolsSelectorState{moreToolsItems(ref.watch(viewModeProvider),
                                                   ref.watch(navigationItemsStateProvider).value)};
    });

const DerivedProvider<NavigationState> navigationStateProvider(
    QStringLiteral("navigationStateProvider"), [](Ref& ref) {
      const PageLabel label = ref.watch(currentPageLabelProvider);
      QList<NavigationItem> items = ref.watch(currentNavigationItemsStateProvider).value;
      // The index is taken before the items are moved into the state, because a moved-from list
      // can no longer be searched reliably.
      const int index = navigationIndexOf(label, items);
      return NavigationState{
          label, std::move(items), ref.watch(viewModeProvider),
          ref.watch(appSettingProvider, [](const AppSettingProps& p) { return p.locale; }), index};
    });

const DerivedProvider<DashboardState> dashboardStateProvider(
    QStringLiteral("dashboardStateProvider"), [](Ref& ref) {
      return DashboardState{ref.watch(appSettingProvider,
                                      [](const AppSettingProps& p) { return p.dashboardWidgets; }),
                            ref.watch(contentWidthProvider)};
    });
