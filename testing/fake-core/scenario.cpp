/*
 * Loads the fake core's fault scenario from a JSON file named by an environment variable and
 * answers queries about it. The parsed document is kept whole, and the accessors look their keys
 * up again on each call, so a key left out of the file simply gives its default. With the variable
 * unset, the document stays the empty object and nothing is faulted.
 */
#include "scenario.h"

#include <QFile>

namespace {

using Json = nlohmann::ordered_json;

template <typename T>
T valueOr(const Json& object, const char* key, T fallback) {
  // An absent or null key gives the fallback, but a value of the wrong kind throws from get
  // instead of falling back.
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? fallback : it->get<T>();
}

QString textOr(const Json& object, const char* key, const QString& fallback) {
  return QString::fromStdString(valueOr<std::string>(object, key, fallback.toStdString()));
}

}  // namespace

Scenario Scenario::fromEnvironment() {
  Scenario scenario;
  const QString path = qEnvironmentVariable("QUORVANE_FAKE_CORE_SCENARIO");
  if (path.isEmpty()) return scenario;
  QFile file(path);
  // qFatal ends the process, so a mistyped path cannot pass for a run without faults.
  if (!file.open(QIODevice::ReadOnly)) qFatal("fake core: cannot read the scenario file");
  scenario.json_ = Json::parse(file.readAll().toStdString());
  return scenario;
}

int Scenario::connectDelayMs() const { return valueOr<int>(json_, "connectDelayMs", 0); }

bool Scenario::connects() const { return valueOr<bool>(json_, "connect", true); }

QString Scenario::stderrText() const { return textOr(json_, "stderr", QString()); }

Json Scenario::eventsOnConnect() const {
  return valueOr<Json>(json_, "eventsOnConnect", Json::array());
}

MethodRule Scenario::rule(const QString& method) const {
  MethodRule rule;
  // This is a local copy and entry refers into it, so whatever the rule keeps must be copied out
  // before the return.
  const Json methods = valueOr<Json>(json_, "methods", Json::object());
  const auto it = methods.find(method.toStdString());
  if (it == methods.end()) return rule;
  const Json& entry = *it;
  rule.delayMs = valueOr<int>(entry, "delayMs", 0);
  rule.reply = textOr(entry, "reply", rule.reply);
  // Tested with contains because an absent key has to leave the optional empty, which no default
  // value could express.
  if (entry.contains("code")) rule.code = entry["code"];
  if (entry.contains("method"))
    rule.method = QString::fromStdString(entry["method"].get<std::string>());
  if (entry.contains("data")) rule.data = entry["data"];
  rule.framing = textOr(entry, "framing", rule.framing);
  rule.invalidUtf8 = valueOr<bool>(entry, "invalidUtf8", false);
  rule.padTo = valueOr<int>(entry, "padTo", 0);
  rule.chunkBytes = valueOr<int>(entry, "chunkBytes", 0);
  rule.events = valueOr<Json>(entry, "events", Json::array());
  rule.heldUntil = textOr(entry, "heldUntil", QString());
  return rule;
}

// An empty result means the proxy has no entry, which differs from an entry of 0.
std::optional<int> Scenario::delayOf(const QString& proxyName) const {
  const Json delays = valueOr<Json>(json_, "delays", Json::object());
  const auto it = delays.find(proxyName.toStdString());
  if (it == delays.end()) return std::nullopt;
  return it->get<int>();
}

int Scenario::streamPerSecond() const {
  return valueOr<int>(valueOr<Json>(json_, "stream", Json::object()), "perSecond", 0);
}

Json Scenario::streamEvents() const {
  return valueOr<Json>(valueOr<Json>(json_, "stream", Json::object()), "events", Json::array());
}
