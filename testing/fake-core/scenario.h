#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// How one method's reply is faulted. Scenario file:
// {"connectDelayMs": 0, "connect": true, "stderr": "text",
//  "eventsOnConnect": [event...],
//  "methods": {"<method>": {"delayMs": 0, "reply": "normal|none|duplicate|wrongId",
//                           "code": 0 | -1 | 1 | "missing", "method": "<name>", "data": ...,
//                           "framing": "lf|crlf|cr", "invalidUtf8": false, "padTo": 0,
//                           "chunkBytes": 0, "events": [event...], "heldUntil": "<path>"}},
//  "delays": {"<proxy>": 42},
//  "stream": {"perSecond": 60, "events": [event...]}}
// An event is {"type": ..., "data": ...}, or {"line": "<raw text>"} for a line sent as it is.
// A stream sends its events in turn, without end, from the first set-up on; "{n}" in their
// texts becomes the count of events streamed so far, so every tracked connection is new. Log
// events of a stream go out only while the app asked for logs, as a core's do. A method with
// "heldUntil" keeps its replies (after their delay) until a file of that path exists.
struct MethodRule {
  int delayMs = 0;
  QString reply = QStringLiteral("normal");
  std::optional<nlohmann::ordered_json> code;
  std::optional<QString> method;
  std::optional<nlohmann::ordered_json> data;
  QString framing = QStringLiteral("lf");
  bool invalidUtf8 = false;
  int padTo = 0;
  int chunkBytes = 0;
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  QString heldUntil;
};

class Scenario {
 public:
  // The scenario named by QUORVANE_FAKE_CORE_SCENARIO; empty (no faults) when unset.
  static Scenario fromEnvironment();

  int connectDelayMs() const;
  bool connects() const;
  QString stderrText() const;
  nlohmann::ordered_json eventsOnConnect() const;
  MethodRule rule(const QString& method) const;
  std::optional<int> delayOf(const QString& proxyName) const;
  int streamPerSecond() const;
  nlohmann::ordered_json streamEvents() const;

 private:
  nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};
