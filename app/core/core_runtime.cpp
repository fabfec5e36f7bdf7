/*
 * Turns the core's events into provider state and carries the user's proxy choices to the core.
 * Bursts are gathered before they are passed on: log lines and tracked connections in batches
 * flushed by timers, group refreshes and proxy choices through KeyedDebouncer. The object may be
 * destroyed while an answer from the core is pending, so a coroutine that uses members after a
 * co_await holds a QPointer to it and leaves when that is null. The batches and pending choices
 * are emptied before they are handed on, so that new arrivals start a fresh one.
 */
#include "core/core_runtime.h"

#include <QCoroFuture>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

#include "base/app_logger.h"
#include "base/keyed_debouncer.h"
#include "base/log_masking.h"
#include "core/compute_groups.h"
#include "core/core_client.h"
#include "core/core_event_stream.h"
#include "core/core_user_interface.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"

namespace {

// Complaints of the core about a missing or empty configuration file: logged, never shown.
bool isConfigFileComplaint(const QString& text) {
  // Lowered once so that the tests ignore case. The second form needs all its parts: "stat
  // /a/config.yaml: no such file or directory" is a complaint, while the same text about
  // /a/other.txt is not and gets shown.
  const QString lower = text.toLower();
  if (lower.contains(u"configuration file") && lower.contains(u"is empty")) return true;
  return lower.contains(u"stat ") && lower.contains(u"no such file") &&
         (lower.contains(u"config.yaml") || lower.contains(u".config/mihomo"));
}

constexpr int kGroupRounds = 3;

}  // namespace

CoreRuntime::CoreRuntime(ProviderContainer& container, CoreClient& client, CoreEventStream& events,
                         CoreUserInterface& ui, QObject* parent,
                         std::chrono::milliseconds groupsRefreshDelay)
    : QObject(parent),
      container_(container),
      client_(client),
      events_(events),
      ui_(ui),
      groupsRefreshDelay_(groupsRefreshDelay) {
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(kRequestFlushDelay);
  connect(&flushTimer_, &QTimer::timeout, this, &CoreRuntime::flushRequestBatch);
  logFlushTimer_.setSingleShot(true);
  // A zero interval fires once the events already waiting are handled, so a burst of log lines
  // becomes one addLogs call.
  logFlushTimer_.setInterval(0);
  connect(&logFlushTimer_, &QTimer::timeout, this, &CoreRuntime::flushLogBatch);
  // Registered last, when the timers the handlers rely on are set up.
  events_.addCoreEventListener(this);
}

CoreRuntime::~CoreRuntime() {
  // The stream keeps a bare pointer, so this must happen before the object is gone. Entries still
  // waiting in the batches are dropped, not published.
  events_.removeCoreEventListener(this);
  flushTimer_.stop();
  logFlushTimer_.stop();
  batch_.clear();
}

void CoreRuntime::handleCoreLogEvent(const Log& log) {
  logBatch_.append(log);
  if (!logFlushTimer_.isActive()) logFlushTimer_.start();
  // The complaint test reads the unmasked text: masking hides the file names it looks for.
  if (log.logLevel != LogLevel::error || isConfigFileComplaint(log.payload)) return;
  const QString masked = maskLogText(log.payload);
  if (!masked.isEmpty()) ui_.showMessage(masked);
}

void CoreRuntime::handleCoreDelayEvent(const Delay& delay) {
  container_.notifier(delayDataSourceProvider).updateDelay(delay);
  // Delay events and loaded events use different tags, so a run of one kind does not put off the
  // refresh due for the other.
  scheduleUpdateGroups(FunctionTag::updateDelay, groupsRefreshDelay_);
}

void CoreRuntime::handleCoreRequestEvent(const TrackerInfo& trackerInfo) {
  batch_.append(trackerInfo);
  // The 100th entry is flushed at once. Below that only the first entry starts the timer and later
  // ones leave it running, so entries that arrive at 0 and 200 ms are both published at about 300
  // ms; restarting it would let a steady stream wait for the full batch.
  if (batch_.size() >= kRequestBatchLimit) {
    flushTimer_.stop();
    flushRequestBatch();
  } else if (!flushTimer_.isActive()) {
    flushTimer_.start();
  }
}

void CoreRuntime::flushRequestBatch() {
  if (batch_.isEmpty()) return;
  const QList<TrackerInfo> batch = std::exchange(batch_, {});
  container_.notifier(requestsProvider)
      .updateNotifierState(
          [&batch](const CappedList<TrackerInfo>& list) { return list.addedAll(batch); });
}

void CoreRuntime::flushLogBatch() {
  if (!logBatch_.isEmpty()) container_.notifier(logsProvider).addLogs(std::exchange(logBatch_, {}));
}

void CoreRuntime::handleCoreLoadedEvent(const QString& providerName) {
  refreshProvider(providerName);
}

// Takes the name by value, because the handler's reference may be gone by the time the coroutine
// resumes.
QCoro::Task<> CoreRuntime::refreshProvider(QString name) {
  QPointer<CoreRuntime> self(this);
  const std::optional<ExternalProvider> provider = co_await client_.getExternalProvider(name);
  if (!self) co_return;
  if (provider) {
    QList<ExternalProvider> providers = container_.read(providersProvider);
    for (ExternalProvider& entry : providers) {
      // Only an entry already in the list is replaced; a provider unknown to the list is not
      // added.
      if (entry.name != provider->name) continue;
      entry = *provider;
      container_.notifier(providersProvider).setState(providers);
      break;
    }
  }
  // Scheduled even when the core returned no provider, since the loaded event itself may have
  // changed the groups.
  scheduleUpdateGroups(FunctionTag::loadedProvider, groupsRefreshDelay_);
}

void CoreRuntime::handleCoreCrashEvent(const QString& message) {
  // An end that CoreLifecycle brings about sets the status first and so stops here, as does a
  // second crash event after the first.
  if (container_.read(coreStatusProvider) != CoreStatus::connected) return;
  container_.notifier(coreStatusProvider).setState(CoreStatus::disconnected);
  // On the way out neither the message nor the follow-up is wanted, so this branch returns before
  // both.
  if (endExpected_ && endExpected_()) {
    appLog(QStringLiteral("The core ended on the app's way out: ") + message);
    client_.connection().stopCoreProcess(false);
    return;
  }
  appLog(QStringLiteral("The core ended: ") + message, LogLevel::warning);
  // The end of the connection is reported in the app's words; a core's own crash text as it is.
  if (ui_.isInForeground())
    ui_.showMessage(message == kSocketDone ? appMessages().coreStoppedUnexpectedly() : message);
  client_.connection().stopCoreProcess(false);
  if (coreEnded_) coreEnded_();
}

void CoreRuntime::setCoreEndedFollowUp(std::function<void()> followUp) {
  coreEnded_ = std::move(followUp);
}

void CoreRuntime::setEndExpected(std::function<bool()> expected) {
  endExpected_ = std::move(expected);
}

void CoreRuntime::scheduleUpdateGroups(FunctionTag tag, std::chrono::milliseconds delay) {
  QPointer<CoreRuntime> self(this);
  KeyedDebouncer::instance().call(
      tag,
      [self] {
        // The debounced call can come due after the object is destroyed, and the pointer is then
        // null.
        if (self) self->updateGroups();
      },
      delay);
}

QCoro::Task<QList<Group>> CoreRuntime::readGroups() {
  // The settings are read before the request goes out, so one changed during the wait counts only
  // at the next refresh. No member is used after the first co_await, which is why no QPointer is
  // needed here.
  const std::optional<Profile> profile = container_.read(currentProfileProvider);
  ComputeGroupsState state;
  state.sortType = container_.read(proxiesStyleSettingProvider).sortType;
  state.delayMap = container_.read(delayDataSourceProvider);
  state.defaultTestUrl = container_.read(appSettingProvider).testUrl;
  if (profile) state.selectedMap = profile->selectedMap;
  state.proxiesData = co_await client_.getProxies();
  QFuture<QList<Group>> computed = computeGroupsInBackground(std::move(state));
  QList<Group> groups = co_await computed;
  co_return groups;
}

QCoro::Task<> CoreRuntime::updateGroups() {
  QPointer<CoreRuntime> self(this);
  QList<Group> groups;
  // This text is logged when every round answers with an empty list. An exception replaces it and
  // ends the rounds at once, without another try.
  QString error = QStringLiteral("retry error");
  try {
    for (int round = 0; round < kGroupRounds && groups.isEmpty(); ++round) {
      groups = co_await readGroups();
      if (!self) co_return;
    }
  } catch (const std::exception& failure) {
    error = QString::fromUtf8(failure.what());
    groups.clear();
  }
  if (!self) co_return;
  if (groups.isEmpty()) appLog(QStringLiteral("updateGroups error: ") + error, LogLevel::info);
  container_.notifier(groupsProvider).setState(groups);
}

QCoro::Task<QString> CoreRuntime::changeProxyStep(QString groupName, QString proxyName) {
  QPointer<CoreRuntime> self(this);
  ChangeProxyParams params{groupName, proxyName};
  const QString error = co_await client_.changeProxy(std::move(params));
  if (!self) co_return error;
  if (container_.read(appSettingProvider).closeConnections)
    client_.closeConnections();
  else
    client_.resetConnections();
  // Debounced, so that several choices sent in a row lead to one refresh.
  scheduleUpdateGroups(FunctionTag::updateGroups, KeyedDebouncer::kDefaultDelay);
  co_return error;
}

void CoreRuntime::changeProxyOnCore(const QString& groupName, const QString& proxyName) {
  // Choosing x for A, y for B and then z for A leaves A with z followed by B with y: the later
  // choice overwrites the pair in its old place.
  const auto pending = std::find_if(pendingChoices_.begin(), pendingChoices_.end(),
                                    [&](const auto& choice) { return choice.first == groupName; });
  if (pending == pendingChoices_.end())
    pendingChoices_.append({groupName, proxyName});
  else
    pending->second = proxyName;
  QPointer<CoreRuntime> self(this);
  KeyedDebouncer::instance().call(FunctionTag::changeProxy, [self] {
    if (self) self->sendPendingChoices();
  });
}

QCoro::Task<> CoreRuntime::sendPendingChoices() {
  QPointer<CoreRuntime> self(this);
  // Taking the list over keeps the loop valid across each co_await; a choice made meanwhile goes
  // into the emptied list and waits for the next call.
  const QList<std::pair<QString, QString>> choices = std::exchange(pendingChoices_, {});
  for (const auto& [group, proxy] : choices) {
    // Sent one at a time, and a refused choice does not stop those after it.
    const QString error = co_await changeProxyStep(group, proxy);
    if (!self) co_return;
    if (!error.isEmpty()) {
      appLog(QStringLiteral("changeProxy error: ") + error, LogLevel::warning);
      ui_.showMessage(error);
    }
  }
}

// Returns a copy, which stays usable after updateGroups has replaced the list.
std::optional<Group> CoreRuntime::currentGroupByName(const QString& name) const {
  for (const Group& group : container_.read(groupsProvider))
    if (group.name == name) return group;
  return std::nullopt;
}
