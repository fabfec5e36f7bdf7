#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "base/function_tag.h"
#include "core/core_event_listener.h"
#include "model/group.h"

class CoreClient;
class CoreEventStream;
class CoreUserInterface;
class ProviderContainer;

// The app's one listener of the core's events: turns them into provider updates, refreshes the
// proxy groups from the core and sends proxy changes. Registers itself while it lives.
class CoreRuntime : public QObject, public CoreEventListener {
  Q_OBJECT

 public:
  static constexpr int kRequestBatchLimit = 100;
  static constexpr std::chrono::milliseconds kRequestFlushDelay{300};
  static constexpr std::chrono::milliseconds kDelayGroupsRefresh{5000};

  // groupsRefreshDelay is the quiet period after delay and loaded events before the groups are
  // refreshed.
  CoreRuntime(ProviderContainer& container, CoreClient& client, CoreEventStream& events,
              CoreUserInterface& ui, QObject* parent = nullptr,
              std::chrono::milliseconds groupsRefreshDelay = kDelayGroupsRefresh);
  ~CoreRuntime() override;

  void handleCoreLogEvent(const Log& log) override;
  void handleCoreDelayEvent(const Delay& delay) override;
  void handleCoreRequestEvent(const TrackerInfo& trackerInfo) override;
  void handleCoreLoadedEvent(const QString& providerName) override;
  // A crash while connected: disconnected, the message shown, the process stopped without
  // waiting, then the follow-up (the app controller stops the proxy).
  void handleCoreCrashEvent(const QString& message) override;
  void setCoreEndedFollowUp(std::function<void()> followUp);
  // Whether the core's end is expected now (the app is on its way out): it is then only noted.
  void setEndExpected(std::function<bool()> expected);

  // Moves the waiting tracked connections into requestsProvider as one change.
  void flushRequestBatch();
  void flushLogBatch();

  // Reads the groups from the core (up to 3 rounds while empty) and publishes them; an empty
  // list and a log line when that fails.
  QCoro::Task<> updateGroups();
  // updateGroups through the keyed debouncer under tag.
  void scheduleUpdateGroups(FunctionTag tag, std::chrono::milliseconds delay);

  // Sends the choice, then closes or resets the connections and refreshes the groups. The
  // core's error text, empty when it took the choice.
  QCoro::Task<QString> changeProxyStep(QString groupName, QString proxyName);
  // Sends the choice 600 ms after the last one: the latest choice of every group then goes out,
  // in the order the groups were first chosen, and a refused one is shown.
  void changeProxyOnCore(const QString& groupName, const QString& proxyName);

  std::optional<Group> currentGroupByName(const QString& name) const;

 private:
  QCoro::Task<> refreshProvider(QString name);
  QCoro::Task<QList<Group>> readGroups();
  QCoro::Task<> sendPendingChoices();

  ProviderContainer& container_;
  CoreClient& client_;
  CoreEventStream& events_;
  CoreUserInterface& ui_;
  std::chrono::milliseconds groupsRefreshDelay_;
  QList<TrackerInfo> batch_;
  // Log lines of this turn of the event loop, published together at its end.
  QList<Log> logBatch_;
  QTimer logFlushTimer_;
  // Group name and proxy name of the choices not yet sent.
  QList<std::pair<QString, QString>> pendingChoices_;
  QTimer flushTimer_;
  std::function<void()> coreEnded_;
  std::function<bool()> endExpected_;
};
