// The runtime state shared by screens, listeners and the app controller.
#pragma once

#include <QList>
#include <optional>

#include "base/capped_list.h"
#include "model/app_state.h"
#include "model/brightness.h"
#include "model/core_status.h"
#include "model/delay_data_source_notifier.h"
#include "model/external_provider.h"
#include "model/group.h"
#include "model/logs_notifier.h"
#include "model/package.h"
#include "model/page_label.h"
#include "model/size.h"
#include "model/sort_num_notifier.h"
#include "model/system_ui_overlay_style.h"
#include "model/tracker_info.h"
#include "model/traffic.h"
#include "state/provider_container.h"

extern const StateProvider<bool> initProvider;
extern const StateProvider<bool> backBlockProvider;
extern const StateProvider<PageLabel> currentPageLabelProvider;
extern const StateProvider<QList<Package>> packagesProvider;
extern const StateProvider<int, SortNumNotifier> sortNumProvider;
extern const StateProvider<Size> viewSizeProvider;
extern const StateProvider<double> sideWidthProvider;
extern const StateProvider<DelayMap, DelayDataSourceNotifier> delayDataSourceProvider;
extern const StateProvider<QList<Group>> groupsProvider;
extern const StateProvider<Brightness> systemBrightnessProvider;
// Milliseconds since the proxy started; absent while it is stopped.
extern const StateProvider<std::optional<qint64>> runTimeProvider;
extern const StateProvider<QList<ExternalProvider>> providersProvider;
extern const StateProvider<std::optional<QString>> localIpProvider;
extern const StateProvider<CappedList<TrackerInfo>> requestsProvider;
// The macOS major version handed to start-up.
extern const StateProvider<int> versionProvider;
extern const StateProvider<CappedList<Log>, LogsNotifier> logsProvider;
extern const StateProvider<CappedList<Traffic>> trafficsProvider;
extern const StateProvider<Traffic> totalTrafficProvider;
// Whether TUN is really on in the core (not the stored switch).
extern const StateProvider<bool> realTunEnableProvider;
extern const StateProvider<SystemUiOverlayStyle> systemUiOverlayStyleStateProvider;
extern const StateProvider<CoreStatus> coreStatusProvider;
// The connected core's initialisation has not answered yet.
extern const StateProvider<bool> coreStartingProvider;
// The dashboard's prompts after the sign-in (the notice popup, the check-in) are over this run.
extern const StateProvider<bool> signInPromptsOverProvider;

// The proxy is running: the run time holds a value.
extern const DerivedProvider<bool> isStartProvider;

// Hands the container the start values of the runtime providers.
void setAppStateStartValues(ProviderContainer& container, const AppState& state);
