// Window size, layout mode, navigation and dashboard layout.
#pragma once

#include <optional>

#include "model/dashboard_state.h"
#include "model/more_tools_selector_state.h"
#include "model/navigation_items_state.h"
#include "model/navigation_state.h"
#include "state/provider_container.h"
#include "model/view_mode.h"
#include "base/json.h"

extern const DerivedProvider<double> viewWidthProvider;
extern const DerivedProvider<double> contentWidthProvider;
extern const DerivedProvider<ViewMode> viewModeProvider;
extern const DerivedProvider<bool> isMobileViewProvider;
extern const DerivedProvider<double> overlayTopOffsetProvider;
// The service's remote configuration as its JSON object, absent before the first load. The app
// root writes it whenever the panel's host resolver loads a new one.
extern const StateProvider<std::optional<Json>> remoteConfigProvider;
extern const DerivedProvider<NavigationItemsState> navigationItemsStateProvider;
extern const DerivedProvider<NavigationItemsState> currentNavigationItemsStateProvider;
extern const DerivedProvider<MoreToolsSelectorState> moreToolsSelectorStateProvider;
extern const DerivedProvider<NavigationState> navigationStateProvider;
extern const DerivedProvider<DashboardState> dashboardStateProvider;
