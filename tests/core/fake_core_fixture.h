#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "base/json.h"
#include "core/core_client.h"
#include "core/core_event_listener.h"
#include "core/core_event_stream.h"
#include "test_support.h"

// Records every event as "type:text" in arrival order.
class RecordingListener : public CoreEventListener {
 public:
  void handleCoreLogEvent(const Log& log) override { events.append("log:" + log.payload); }
  void handleCoreDelayEvent(const Delay& delay) override {
    events.append("delay:" + textForm(delay));
  }
  void handleCoreRequestEvent(const TrackerInfo& info) override {
    events.append("request:" + info.id);
  }
  void handleCoreLoadedEvent(const QString& name) override { events.append("loaded:" + name); }
  void handleCoreCrashEvent(const QString& message) override { events.append("crash:" + message); }

  QStringList events;
};

// A core client with its own event stream, and the stand-in core started by it under a
// scenario, logging the actions it receives.
class FakeCoreTest : public ::testing::Test {
 protected:
  explicit FakeCoreTest(CoreTiming timing = {});
  ~FakeCoreTest() override;

  // Short bounds so that the missing-reply paths run quickly.
  static CoreTiming quickTiming();

  void makeClient(CoreTiming timing);
  // The scenario of the next stand-in started (its action log is always home/actions.jsonl).
  void useScenario(const Json& scenario);
  // Starts the stand-in under the scenario and returns startCoreProcess's text.
  QString startCore(const Json& scenario = Json::object());
  // The lines the stand-in received, as parsed JSON.
  QList<Json> receivedActions() const;
  // The received actions of one method.
  QList<Json> received(const std::string& method) const;
  // The process ids of the stand-ins started, in order, from their start lines.
  QList<qint64> corePids() const;
  // The raw action lines the stand-in received.
  QList<QByteArray> receivedLines() const;
  // Writes the enciphered YAML as home/config.yaml.
  void writeConfig(const QByteArray& yaml) const;
  QString writeFile(const QString& name, const QByteArray& content) const;
  // initClash with the temporary home.
  bool initialise();

  QTemporaryDir home;
  CoreEventStream events;
  RecordingListener listener;
  std::unique_ptr<CoreClient> client;
};
