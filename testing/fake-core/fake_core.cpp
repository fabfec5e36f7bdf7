/*
 * Plays the core's side of a line-based JSON protocol on a local socket. Incoming bytes are cut
 * into lines, and each line is logged, parsed and answered from the state held here; the
 * scenario's rule for the method then shapes the reply. An answer is worked out as soon as its
 * action is read, but sending it can wait for a delay or a file, so replies may leave in a
 * different order than the actions came. initClash has to precede setupConfig, which loads the
 * configuration and selections that the proxy and provider queries read.
 */
#include "fake_core.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <map>

#include "config_decipher.h"
#include "yaml_json.h"

namespace {

using Json = nlohmann::ordered_json;

// Any other type, null included, gives an empty string instead of an exception, so callers can
// pass a null default for a missing field.
QString text(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// An argument record arrives as the JSON text of an object; anything else is refused.
std::optional<Json> argumentRecord(const Json& data) {
  if (!data.is_string()) return std::nullopt;
  // The last argument turns exceptions off: malformed text comes back as a discarded value and is
  // refused below.
  Json record = Json::parse(data.get<std::string>(), nullptr, false);
  if (record.is_discarded() || !record.is_object()) return std::nullopt;
  return record;
}

// A failure shows only in `error`, because an empty file also returns no bytes. Callers test that
// string afterwards, so it must be empty on entry.
QByteArray readFile(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("open %1: %2").arg(path, file.errorString());
    return {};
  }
  return file.readAll();
}

// Gives either a mapping or a filled `error`, and parser exceptions end up in that text too. A
// file holding only a list, for example, is refused as not a mapping.
std::optional<Json> readYamlFile(const QString& path, QString& error) {
  const QByteArray yaml = readFile(path, error);
  if (!error.isEmpty()) return std::nullopt;
  try {
    Json json = yamlToJson(yaml);
    if (!json.is_object()) {
      error = QStringLiteral("%1: the configuration is not a mapping").arg(path);
      return std::nullopt;
    }
    return json;
  } catch (const std::exception& e) {
    error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what()));
    return std::nullopt;
  }
}

// The profile as a core hands it over: the rule list, "rules:" in the file, under the core's
// field name "rule"; a "rule:" key of the file is none of the core's and is dropped.
Json coreConfigAnswer(const Json& profile) {
  Json answer = Json::object();
  // {"rules": [a], "rule": [b], "port": 1} becomes {"rule": [a], "port": 1}, whichever of the two
  // keys comes first.
  for (const auto& [key, value] : profile.items()) {
    if (key == "rules")
      answer["rule"] = value;
    else if (key != "rule")
      answer[key] = value;
  }
  return answer;
}

// The kind of a proxy as the core names it.
std::string proxyTypeName(const std::string& configType) {
  static const std::map<std::string, std::string> names{
      {"ss", "Shadowsocks"},    {"ssr", "ShadowsocksR"},
      {"vmess", "Vmess"},       {"vless", "Vless"},
      {"trojan", "Trojan"},     {"socks5", "Socks5"},
      {"http", "Http"},         {"snell", "Snell"},
      {"hysteria", "Hysteria"}, {"hysteria2", "Hysteria2"},
      {"tuic", "Tuic"},         {"wireguard", "WireGuard"},
      {"ssh", "Ssh"},           {"direct", "Direct"},
      {"reject", "Reject"}};
  // A kind that is not in the table passes through unchanged.
  const auto name = names.find(configType);
  return name == names.end() ? configType : name->second;
}

// The event with every "{n}" in its texts replaced by the count.
Json numbered(const Json& value, const std::string& count) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // The search resumes where the count was put in. The count is digits only, so it cannot form a
    // new "{n}" and the loop ends: "a{n}b{n}" with 12 gives "a12b12".
    for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
      text.replace(at, 3, count);
    return text;
  }
  if (!value.is_structured()) return value;
  Json copy = value;
  // Values are filled in at every depth, while object keys keep their text.
  for (auto& item : copy.items()) item.value() = numbered(item.value(), count);
  return copy;
}

// An unknown or missing type counts as a selector. The name matters beyond display, since
// currentMember honours a stored choice only for "Selector".
const char* groupTypeName(const std::string& configType) {
  if (configType == "url-test") return "URLTest";
  if (configType == "fallback") return "Fallback";
  if (configType == "load-balance") return "LoadBalance";
  if (configType == "relay") return "Relay";
  return "Selector";
}

}  // namespace

FakeCore::FakeCore(QString socketPath, Scenario scenario, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)), scenario_(std::move(scenario)) {
  const QString logPath = qEnvironmentVariable("QUORVANE_FAKE_CORE_LOG");
  if (!logPath.isEmpty()) {
    // The SIGTERM handler writes to the same file through its own descriptor. Append mode puts the
    // lines of both at the end, so neither overwrites the other.
    actionLog_.setFileName(logPath);
    if (!actionLog_.open(QIODevice::Append)) qFatal("fake core: cannot open the action log");
    actionLog_.write(processEventLine("start"));
    // Flushed after each line, because the crash method and the SIGTERM handler leave through
    // _exit, which would drop buffered bytes.
    actionLog_.flush();
  }
  connect(&socket_, &QLocalSocket::readyRead, this, &FakeCore::readAvailable);
  connect(&socket_, &QLocalSocket::disconnected, this, [this] {
    if (actionLog_.isOpen()) {
      actionLog_.write(processEventLine("disconnected"));
      actionLog_.flush();
    }
    // Losing the app's end is a normal finish: the event loop ends with code 0.
    QCoreApplication::quit();
  });
}

QByteArray FakeCore::processEventLine(const char* event) {
  // Gives, for example, {"event":"start","pid":4711} followed by a line break.
  return QByteArray::fromStdString(Json{{"event", event}, {"pid", ::getpid()}}.dump()) + '\n';
}

void FakeCore::start() {
  if (!scenario_.stderrText().isEmpty()) {
    const QByteArray message = scenario_.stderrText().toUtf8();
    ::write(STDERR_FILENO, message.constData(), size_t(message.size()));
  }
  // Without a connection the event loop still runs, so the process stays alive until a signal ends
  // it.
  if (!scenario_.connects()) return;
  // Connecting waits for the event loop even when the delay is 0, because exit(3) has no effect
  // before the loop runs.
  QTimer::singleShot(scenario_.connectDelayMs(), this, [this] {
    socket_.connectToServer(socketPath_);
    if (!socket_.waitForConnected(5000)) {
      qWarning("fake core: cannot connect to %s", qPrintable(socketPath_));
      QCoreApplication::exit(3);
      return;
    }
    pushEvents(scenario_.eventsOnConnect());
  });
}

// One read may bring half a line or several. After "ab\ncd" the line "ab" is handled, and "cd"
// stays in the buffer until its line break arrives.
void FakeCore::readAvailable() {
  buffer_.append(socket_.readAll());
  qsizetype lineBreak;
  while ((lineBreak = buffer_.indexOf('\n')) >= 0) {
    const QByteArray line = buffer_.left(lineBreak);
    buffer_.remove(0, lineBreak + 1);
    if (!line.isEmpty()) handleLine(line);
  }
}

void FakeCore::handleLine(const QByteArray& line) {
  // Logged before parsing, so the log also holds lines that are then dropped without a reply.
  if (actionLog_.isOpen()) {
    actionLog_.write(line + '\n');
    actionLog_.flush();
  }
  const Json action = Json::parse(line.toStdString(), nullptr, false);
  if (action.is_discarded() || !action.is_object()) return;
  const QString method = text(action.value("method", Json()));
  const QString id = text(action.value("id", Json()));
  const Json data = action.value("data", Json());

  // The flag is read before the action is answered: the startLog that turns logging on is not
  // echoed itself, but the stopLog that turns it off still is.
  if (logging_)
    pushEvent(QStringLiteral("log"), Json{{"LogLevel", "info"},
                                          {"Payload", "received " + method.toStdString()},
                                          {"dateTime", ""}});
  if (method == QLatin1String("crash")) {
    // _exit runs no destructors and discards what the socket still buffers, so the event gets up
    // to a second to go out first.
    pushEvent(QStringLiteral("crash"), "fake core crash requested");
    socket_.flush();
    socket_.waitForBytesWritten(1000);
    ::_exit(1);
  }
  const MethodRule rule = scenario_.rule(method);
  // State changes take effect here, before any delay. A later action therefore sees them even
  // while this reply is still held back.
  auto answered = answer(method, data);
  if (!answered) return;
  QTimer::singleShot(rule.delayMs, this, [this, method, id, answered = *answered, rule] {
    // The delay runs out first, and only then is the release file looked for. The rule's events
    // follow the reply, and they are sent even when the rule suppresses the reply itself.
    whenReleased(rule.heldUntil, [this, method, id, answered, rule] {
      reply(method, id, answered.first, answered.second);
      pushEvents(rule.events);
    });
  });
}

void FakeCore::whenReleased(const QString& releaseFile, std::function<void()> then) {
  if (releaseFile.isEmpty() || QFile::exists(releaseFile)) {
    then();
    return;
  }
  auto* poll = new QTimer(this);
  connect(poll, &QTimer::timeout, this, [poll, releaseFile, then = std::move(then)] {
    if (!QFile::exists(releaseFile)) return;
    // The timer is stopped before `then` runs, so it cannot fire a second time. It is deleted
    // later because this code is running inside its own signal.
    poll->deleteLater();
    poll->stop();
    then();
  });
  // Looks for the file every 20 ms with no time limit.
  poll->start(20);
}

// Failures mostly travel as text in the data with code 0, where an empty string means success;
// only getConfig answers with -1. Some methods return a JSON value directly, others the JSON text
// of one, so each shape has to stay as it is. An unlisted method gets null and code 0.
std::optional<std::pair<Json, int>> FakeCore::answer(const QString& method, const Json& data) {
  if (method == QLatin1String("initClash")) {
    const auto params = argumentRecord(data);
    // A refused call leaves an earlier home directory and the initialised flag untouched.
    if (!params || !params->value("home-dir", Json()).is_string()) return std::pair{Json(false), 0};
    homeDir_ = text((*params)["home-dir"]);
    initialised_ = true;
    return std::pair{Json(true), 0};
  }
  if (method == QLatin1String("getIsInit")) return std::pair{Json(initialised_), 0};
  if (method == QLatin1String("setupConfig")) return setupConfig(data);
  // Only the form of the arguments is checked; the loaded configuration does not change.
  if (method == QLatin1String("updateConfig"))
    return std::pair{
        Json(argumentRecord(data) ? "" : "updateConfig: the arguments are not a JSON text"), 0};
  if (method == QLatin1String("validateConfig")) {
    QString error;
    // The parsed profile is not needed: an empty `error` is the verdict that the file is valid.
    readYamlFile(text(data), error);
    return std::pair{Json(error.toStdString()), 0};
  }
  if (method == QLatin1String("getConfig")) {
    QString error;
    auto profile = readYamlFile(text(data), error);
    if (!profile) return std::pair{Json(error.toStdString()), -1};
    return std::pair{coreConfigAnswer(*profile), 0};
  }
  if (method == QLatin1String("getProxies")) return std::pair{proxies(), 0};
  if (method == QLatin1String("changeProxy"))
    return std::pair{Json(changeProxy(data).toStdString()), 0};
  if (method == QLatin1String("getTraffic") || method == QLatin1String("getTotalTraffic"))
    return std::pair{Json(Json{{"up", 0}, {"down", 0}}.dump()), 0};
  if (method == QLatin1String("asyncTestDelay")) {
    const auto request = argumentRecord(data);
    if (!request) return std::pair{Json(""), 0};
    const QString name = text(request->value("proxy-name", Json()));
    // A proxy without a delay in the scenario answers 42.
    const Json delay{{"name", name.toStdString()},
                     {"url", request->value("test-url", Json(""))},
                     {"value", scenario_.delayOf(name).value_or(42)}};
    return std::pair{Json(delay.dump()), 0};
  }
  if (method == QLatin1String("getExternalProviders"))
    return std::pair{Json(externalProviders().dump()), 0};
  if (method == QLatin1String("getExternalProvider")) {
    // Here the data is the bare provider name, not an argument record, so it is compared directly.
    for (const Json& provider : externalProviders())
      if (provider["name"] == data) return std::pair{Json(provider.dump()), 0};
    return std::pair{Json(""), 0};
  }
  if (method == QLatin1String("startLog") || method == QLatin1String("stopLog")) {
    logging_ = method == QLatin1String("startLog");
    return std::pair{Json(""), 0};
  }
  if (method == QLatin1String("closeConnections") || method == QLatin1String("resetConnections") ||
      method == QLatin1String("startListener") || method == QLatin1String("stopListener"))
    return std::pair{Json(true), 0};
  if (method == QLatin1String("updateGeoData"))
    return std::pair{Json(updateGeoData(data).toStdString()), 0};
  if (method == QLatin1String("deleteFile"))
    return std::pair{Json(deleteFile(text(data)).toStdString()), 0};
  if (method == QLatin1String("resetTraffic")) return std::pair{Json(""), 0};
  return std::pair{Json(), 0};
}

// Each stage returns its own message, and the configuration is replaced only after all of them
// have passed, so a failed set-up keeps the previous one.
std::pair<Json, int> FakeCore::setupConfig(const Json& data) {
  const auto params = argumentRecord(data);
  if (!params) return {Json("setupConfig: the arguments are not a JSON text"), 0};
  if (!initialised_) return {Json("setupConfig: the core is not initialised"), 0};
  QString error;
  const QString path = QDir(homeDir_).filePath(QStringLiteral("config.yaml"));
  const QByteArray content = readFile(path, error);
  if (!error.isEmpty()) return {Json(error.toStdString()), 0};
  const auto yaml = decipherConfigText(content);
  if (!yaml) return {Json("setupConfig: config.yaml cannot be deciphered"), 0};
  try {
    Json config = yamlToJson(*yaml);
    if (!config.is_object()) return {Json("setupConfig: config.yaml is not a mapping"), 0};
    config_ = std::move(config);
  } catch (const std::exception& e) {
    return {Json(QStringLiteral("setupConfig: %1").arg(QString::fromUtf8(e.what())).toStdString()),
            0};
  }
  // The caller's map replaces all selections, including those made through changeProxy since the
  // last set-up.
  selections_ = params->value("selected-map", Json::object());
  startStream();
  // Queued on the event loop, so no "loaded" event is sent from within this call.
  QTimer::singleShot(0, this, [this] {
    for (const Json& provider : externalProviders())
      pushEvent(QStringLiteral("loaded"), provider["name"]);
  });
  return {Json(""), 0};
}

// With one group G and proxies A and B, "all" lists GLOBAL, G, A, B, DIRECT, REJECT, while the
// members of GLOBAL are DIRECT, REJECT, G, A, B.
Json FakeCore::proxies() const {
  Json map = Json::object();
  Json all = Json::array();
  Json everything = Json::array({"DIRECT", "REJECT"});
  for (const Json& group : config_.value("proxy-groups", Json::array())) {
    const std::string name = group.value("name", "");
    const char* type = groupTypeName(group.value("type", ""));
    const Json members = group.value("proxies", Json::array());
    Json entry{{"name", name},
               {"type", type},
               {"all", members},
               {"now", currentMember(name, type, members)},
               {"hidden", group.value("hidden", false)}};
    // The icon and test address appear only when the configuration has them, so a reader can tell
    // a missing one from an empty one.
    if (group.contains("icon")) entry["icon"] = group["icon"];
    if (group.contains("url")) entry["testUrl"] = group["url"];
    map[name] = entry;
    all.push_back(name);
    everything.push_back(name);
  }
  for (const Json& proxy : config_.value("proxies", Json::array())) {
    const std::string name = proxy.value("name", "");
    map[name] = Json{{"name", name}, {"type", proxyTypeName(proxy.value("type", ""))}};
    all.push_back(name);
    everything.push_back(name);
  }
  // Written after the configured entries, so the built-in three win over a group or proxy of the
  // same name.
  map["DIRECT"] = Json{{"name", "DIRECT"}, {"type", "Direct"}};
  map["REJECT"] = Json{{"name", "REJECT"}, {"type", "Reject"}};
  map["GLOBAL"] = Json{{"name", "GLOBAL"},
                       {"type", "Selector"},
                       {"all", everything},
                       {"now", currentMember("GLOBAL", "Selector", everything)},
                       {"hidden", false}};
  all.insert(all.begin(), "GLOBAL");
  all.push_back("DIRECT");
  all.push_back("REJECT");
  return Json{{"proxies", map}, {"all", all}};
}

// A selector uses the member chosen for it, when it has that member, else its first; the other
// groups choose for themselves (here: their first member).
Json FakeCore::currentMember(const std::string& group, const std::string& type,
                             const Json& members) const {
  if (members.empty()) return "";
  if (type == "Selector") {
    // With members A and B, a stored B is used, but a stored C that is no longer a member falls
    // back to A. No stored choice is null, which matches no member name.
    const Json chosen = selections_.value(group, Json());
    if (std::find(members.begin(), members.end(), chosen) != members.end()) return chosen;
  }
  return members.front();
}

// Built afresh from the configuration on each call: the count is a constant 0, the update time is
// the moment of the call, and any type other than "http" is reported as a file.
Json FakeCore::externalProviders() const {
  Json list = Json::array();
  const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  for (const auto& [section, kind] :
       {std::pair{"proxy-providers", "Proxy"}, std::pair{"rule-providers", "Rule"}}) {
    const Json providers = config_.value(section, Json::object());
    for (const auto& [name, provider] : providers.items()) {
      list.push_back(Json{{"name", name},
                          {"type", kind},
                          {"path", provider.value("path", Json(""))},
                          {"count", 0},
                          {"vehicle-type", provider.value("type", "") == "http" ? "HTTP" : "File"},
                          {"update-at", now}});
    }
  }
  return list;
}

QString FakeCore::changeProxy(const Json& data) {
  const auto params = argumentRecord(data);
  if (!params) return QStringLiteral("changeProxy: the arguments are not a JSON text");
  const Json groupName = params->value("group-name", Json(""));
  const Json proxyName = params->value("proxy-name", Json(""));
  // Checked against the same list that getProxies reports, so GLOBAL can be switched too. DIRECT
  // and other single proxies have no "all" and are refused like an unknown group.
  const Json groups = proxies()["proxies"];
  const auto group = groups.find(groupName.get<std::string>());
  if (group == groups.end() || !group->contains("all"))
    return QStringLiteral("changeProxy: no group %1").arg(text(groupName));
  const Json& members = (*group)["all"];
  if (std::find(members.begin(), members.end(), proxyName) == members.end())
    return QStringLiteral("changeProxy: group %1 has no proxy %2")
        .arg(text(groupName), text(proxyName));
  // The choice is stored for every kind of group, but shows up as "now" only for selectors.
  selections_[groupName.get<std::string>()] = proxyName;
  return QString();
}

QString FakeCore::updateGeoData(const Json& data) const {
  const auto params = argumentRecord(data);
  if (!params) return QStringLiteral("updateGeoData: the arguments are not a JSON text");
  // Before initClash there is no home to write in, so the call succeeds without doing anything.
  if (homeDir_.isEmpty()) return QString();
  const QString name = text(params->value("geo-name", Json()));
  // The name is joined to the home directory below, so it has to be one plain file name: a slash
  // or a dot name would lead somewhere else.
  if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..") ||
      name == QLatin1String("."))
    return QStringLiteral("updateGeoData: %1 is not a file name").arg(name);
  // A real core downloads the file again into its home; the stand-in has no copy to fetch, so it
  // keeps what lies there (or writes a marker) under a new modification time.
  const QString path = QDir(homeDir_).filePath(name);
  QFile file(path);
  QByteArray bytes;
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly))
      return QStringLiteral("updateGeoData: cannot read %1").arg(name);
    // The whole content must be in memory before the file is opened again, because Truncate
    // empties it.
    bytes = file.readAll();
    file.close();
  } else {
    bytes = "stand-in core geodata: " + text(params->value("geo-type", Json())).toUtf8() + '\n';
  }
  // A short write counts as a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return QStringLiteral("updateGeoData: cannot write %1").arg(name);
  return QString();
}

QString FakeCore::deleteFile(const QString& path) const {
  // Only files under the home: the stand-in must not be a way to delete anything else.
  const QString home = QDir(homeDir_).canonicalPath();
  const QString target = QFileInfo(path).absoluteFilePath();
  // The added slash stops a home of /tmp/home from matching /tmp/home2/x, and it also refuses the
  // home directory itself.
  if (home.isEmpty() || !target.startsWith(home + u'/'))
    return QStringLiteral("deleteFile: %1 is outside the home directory").arg(path);
  // Directories go with all their contents. A path that does not exist counts as deleted.
  if (QFileInfo(target).isDir() ? !QDir(target).removeRecursively()
                                : (QFile::exists(target) && !QFile::remove(target)))
    return QStringLiteral("deleteFile: cannot delete %1").arg(path);
  return QString();
}

// The rule can replace each part of the worked-out answer separately. With "none" nothing is sent,
// though the action has already had its effect on the state.
void FakeCore::reply(const QString& method, const QString& id, Json data, int code) {
  const MethodRule rule = scenario_.rule(method);
  if (rule.reply == QLatin1String("none")) return;
  Json line = Json::object();
  line["method"] = (rule.method ? *rule.method : method).toStdString();
  line["data"] = rule.data ? *rule.data : std::move(data);
  line["id"] =
      (rule.reply == QLatin1String("wrongId") ? id + QStringLiteral("x") : id).toStdString();
  // Without a rule the answer's own code is sent; "missing" leaves the field out altogether, and
  // any other value is sent as given.
  if (!rule.code)
    line["code"] = code;
  else if (*rule.code != "missing")
    line["code"] = *rule.code;
  // The padding comes on top of the reply: padTo is the number of added characters, not the final
  // length of the line.
  if (rule.padTo > 0) line["padding"] = std::string(size_t(rule.padTo), 'x');
  QByteArray bytes = QByteArray::fromStdString(line.dump());
  // A byte that is never valid in UTF-8, inside the id's text.
  if (rule.invalidUtf8) bytes.insert(bytes.indexOf("\"id\":\"") + 6, '\xff');
  const int copies = rule.reply == QLatin1String("duplicate") ? 2 : 1;
  for (int i = 0; i < copies; ++i) writeLine(bytes, rule.framing, rule.chunkBytes);
}

void FakeCore::startStream() {
  const int perSecond = scenario_.streamPerSecond();
  // A repeated setupConfig leaves a running stream alone, so its numbering goes on.
  if (perSecond <= 0 || streamTimer_.isActive()) return;
  stream_ = scenario_.streamEvents();
  // streamNext takes a remainder by the number of events, so the timer must not start with none.
  if (stream_.empty()) return;
  streamTimer_.setTimerType(Qt::PreciseTimer);
  // Whole milliseconds, at least 1: 300 per second gives 3 ms, and anything above 1000 per second
  // would give 0 and is raised to 1.
  streamTimer_.setInterval(std::max(1, 1000 / perSecond));
  connect(&streamTimer_, &QTimer::timeout, this, &FakeCore::streamNext, Qt::UniqueConnection);
  streamTimer_.start();
}

void FakeCore::streamNext() {
  // The events repeat in a cycle while the count keeps rising: with three events, count 4 picks
  // the one at index 1 and fills in "4".
  const Json filled = numbered(stream_[streamed_ % stream_.size()], std::to_string(streamed_));
  ++streamed_;
  // A log event held back while logging is off has already used its number, so the numbers sent
  // can have gaps.
  if (filled.value("type", Json()) == "log" && !logging_) return;
  pushEvents(Json::array({filled}));
}

void FakeCore::pushEvents(const Json& events) {
  for (const Json& event : events) {
    // An event with "line" goes out exactly as written, which lets a scenario send text that is
    // not valid JSON; that entry must be a string.
    if (event.contains("line"))
      writeLine(QByteArray::fromStdString(event["line"].get<std::string>()), QStringLiteral("lf"),
                0);
    else
      pushEvent(text(event.value("type", Json())), event.value("data", Json()));
  }
}

void FakeCore::pushEvent(const QString& type, Json data) {
  // Events share the replies' line format and are told apart by the method "message" and an empty
  // id.
  const Json line{{"method", "message"},
                  {"data", Json{{"type", type.toStdString()}, {"data", std::move(data)}}},
                  {"id", ""}};
  writeLine(QByteArray::fromStdString(line.dump()), QStringLiteral("lf"), 0);
}

void FakeCore::writeLine(QByteArray line, const QString& framing, int chunkBytes) {
  // Any framing name other than "crlf" and "cr" ends the line with a plain line feed.
  line += framing == QLatin1String("crlf") ? "\r\n" : framing == QLatin1String("cr") ? "\r" : "\n";
  if (chunkBytes <= 0) {
    socket_.write(line);
    socket_.flush();
    return;
  }
  // The terminator is cut up along with the text, so even "\r\n" can be split. Ten bytes in chunks
  // of 4 leave as 4, 4 and 2.
  for (qsizetype offset = 0; offset < line.size(); offset += chunkBytes) {
    socket_.write(line.mid(offset, chunkBytes));
    socket_.flush();
    // The wait and the pause after it push each piece out on its own, so the reader can meet
    // partial lines. The event loop stands still until the last piece is written.
    socket_.waitForBytesWritten(100);
    ::usleep(2000);
  }
}
