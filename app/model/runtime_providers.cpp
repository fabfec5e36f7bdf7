/*
 * Defines the app's runtime state as namespace-scope providers and seeds them from one AppState.
 * The provider objects are const descriptions, and the current values live in a ProviderContainer,
 * which setAppStateStartValues fills field by field. Where a state provider has an argument after
 * its Keep mode, it is either a change test or a function that makes the first value.
 * isStartProvider takes no seed of its own because it is computed from runTimeProvider.
 */
#include "model/runtime_providers.h"

const StateProvider<bool> initProvider(QStringLiteral("initProvider"), Keep::kept);
const StateProvider<bool> backBlockProvider(QStringLiteral("backBlockProvider"), Keep::kept);
// The function names the first page outright instead of relying on the default of PageLabel; a
// start value from AppState takes its place.
const StateProvider<PageLabel> currentPageLabelProvider(QStringLiteral("currentPageLabelProvider"),
                                                        Keep::kept,
                                                        [] { return PageLabel::dashboard; });
// Here the last argument is a comparison, not a maker of values: it decides whether a newly stored
// list counts as a change.
const StateProvider<QList<Package>> packagesProvider(QStringLiteral("packagesProvider"), Keep::kept,
                                                     collectionDiffers<QList<Package>>);
// The second template argument picks the notifier, which is what gives this provider
// incrementSortNum: at 4 it stores 5 and returns 4.
const StateProvider<int, SortNumNotifier> sortNumProvider(QStringLiteral("sortNumProvider"),
                                                          Keep::kept);
const StateProvider<Size> viewSizeProvider(QStringLiteral("viewSizeProvider"), Keep::kept);
const StateProvider<double> sideWidthProvider(QStringLiteral("sideWidthProvider"), Keep::kept,
                                              plainDiffers<double>);
const StateProvider<DelayMap, DelayDataSourceNotifier> delayDataSourceProvider(
    QStringLiteral("delayDataSourceProvider"), Keep::kept, collectionDiffers<DelayMap>);
const StateProvider<QList<Group>> groupsProvider(QStringLiteral("groupsProvider"), Keep::kept,
                                                 collectionDiffers<QList<Group>>);
const StateProvider<Brightness> systemBrightnessProvider(QStringLiteral("systemBrightnessProvider"),
                                                         Keep::kept,
                                                         [] { return Brightness::dark; });
// The optional keeps stopped apart from just started: an absent value means stopped, while 0 is a
// valid run time.
const StateProvider<std::optional<qint64>> runTimeProvider(QStringLiteral("runTimeProvider"),
                                                           Keep::kept);
const StateProvider<QList<ExternalProvider>> providersProvider(
    QStringLiteral("providersProvider"), Keep::kept, collectionDiffers<QList<ExternalProvider>>);
const StateProvider<std::optional<QString>> localIpProvider(QStringLiteral("localIpProvider"),
                                                            Keep::kept);
// The list is made with 1000, against 30 for trafficsProvider. Once seeded, the list from AppState
// stands in its place, along with any limit that list carries.
const StateProvider<CappedList<TrackerInfo>> requestsProvider(
    QStringLiteral("requestsProvider"), Keep::kept, [] { return CappedList<TrackerInfo>(1000); });
const StateProvider<int> versionProvider(QStringLiteral("versionProvider"), Keep::kept);
const StateProvider<CappedList<Log>, LogsNotifier> logsProvider(QStringLiteral("logsProvider"),
                                                                Keep::kept);
const StateProvider<CappedList<Traffic>> trafficsProvider(QStringLiteral("trafficsProvider"),
                                                          Keep::kept,
                                                          [] { return CappedList<Traffic>(30); });
const StateProvider<Traffic> totalTrafficProvider(QStringLiteral("totalTrafficProvider"),
                                                  Keep::kept);
// This one names no Keep mode and so takes the constructor's default, while the other state
// providers here ask for Keep::kept.
const StateProvider<bool> realTunEnableProvider(QStringLiteral("realTunEnableProvider"));
const StateProvider<SystemUiOverlayStyle> systemUiOverlayStyleStateProvider(
    QStringLiteral("systemUiOverlayStyleStateProvider"), Keep::kept);
const StateProvider<CoreStatus> coreStatusProvider(QStringLiteral("coreStatusProvider"), Keep::kept,
                                                   [] { return CoreStatus::disconnected; });
const StateProvider<bool> coreStartingProvider(QStringLiteral("coreStartingProvider"), Keep::kept);
const StateProvider<bool> signInPromptsOverProvider(QStringLiteral("signInPromptsOverProvider"),
                                                    Keep::kept);

// Tests for presence, not for size: a run time of 0 gives true and only an absent one gives false.
// Watching runTimeProvider ties the result to it, so the two can't be set apart.
const DerivedProvider<bool> isStartProvider(QStringLiteral("isStartProvider"), [](Ref& ref) {
  return ref.watch(runTimeProvider).has_value();
});

// Pairs each listed provider with its AppState field, so a new field needs a line here as well as
// a definition above. coreStartingProvider and signInPromptsOverProvider are left out and begin
// from their own defaults, whatever the AppState holds.
void setAppStateStartValues(ProviderContainer& container, const AppState& state) {
  container.setStartValue(initProvider, state.isInit);
  container.setStartValue(backBlockProvider, state.backBlock);
  container.setStartValue(currentPageLabelProvider, state.pageLabel);
  container.setStartValue(packagesProvider, state.packages);
  container.setStartValue(sortNumProvider, state.sortNum);
  container.setStartValue(viewSizeProvider, state.viewSize);
  container.setStartValue(sideWidthProvider, state.sideWidth);
  container.setStartValue(delayDataSourceProvider, state.delayMap);
  container.setStartValue(groupsProvider, state.groups);
  container.setStartValue(systemBrightnessProvider, state.brightness);
  // Seeding a run time here also decides the first value of isStartProvider.
  container.setStartValue(runTimeProvider, state.runTime);
  container.setStartValue(providersProvider, state.providers);
  container.setStartValue(localIpProvider, state.localIp);
  container.setStartValue(requestsProvider, state.requests);
  container.setStartValue(versionProvider, state.version);
  container.setStartValue(logsProvider, state.logs);
  container.setStartValue(trafficsProvider, state.traffics);
  container.setStartValue(totalTrafficProvider, state.totalTraffic);
  container.setStartValue(realTunEnableProvider, state.realTunEnable);
  container.setStartValue(systemUiOverlayStyleStateProvider, state.systemUiOverlayStyle);
  container.setStartValue(coreStatusProvider, state.coreStatus);
}
