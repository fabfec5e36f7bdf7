#include <QRegularExpression>

#include "core/core_line_decoder.h"
#include "core/core_line_reader.h"
#include "fake_core_fixture.h"

namespace {

Json methodRule(const char* method, Json rule) {
  return Json{{"methods", Json{{method, std::move(rule)}}}};
}

}  // namespace

TEST_F(FakeCoreTest, ActionLineHasMethodDataIdInOrderAndArgumentsAsText) {
  ASSERT_EQ(startCore(), QString());
  EXPECT_TRUE(initialise());
  EXPECT_EQ(await(client->getIsInit()), true);

  const QList<QByteArray> lines = receivedLines();
  ASSERT_EQ(lines.size(), 2);
  const Json init = Json::parse(lines[0].toStdString());
  ASSERT_TRUE(init.is_object());
  QStringList keys;
  for (const auto& [key, value] : init.items()) keys.append(QString::fromStdString(key));
  // Compared as a list, so the order counts too. This relies on Json keeping keys in the order of
  // the text and not sorting them, which would put data first.
  EXPECT_EQ(keys, QStringList({"method", "data", "id"}));
  EXPECT_EQ(init["method"], "initClash");
  ASSERT_TRUE(init["data"].is_string());
  // The arguments travel as a JSON text within the line. Comparing with dump() also fixes their
  // key order and spacing.
  EXPECT_EQ(init["data"].get<std::string>(),
            Json({{"home-dir", home.path().toStdString()}, {"version", 14}}).dump());
  // The id is the method's name, a #, 16 digits and 8 small letters, as in
  // initClash#1234567890123456abcdefgh.
  static const QRegularExpression idForm(QStringLiteral("^initClash#[0-9]{16}[a-z]{8}$"));
  EXPECT_TRUE(idForm.match(QString::fromStdString(init["id"].get<std::string>())).hasMatch())
      << init["id"];

  const Json isInit = Json::parse(lines[1].toStdString());
  // A call without arguments sends null, not an empty text.
  EXPECT_TRUE(isInit["data"].is_null());
  EXPECT_NE(isInit["id"], init["id"]);
}

TEST_F(FakeCoreTest, UpdateParamsTravelAsTextWithTheirKeysInOrder) {
  ASSERT_EQ(startCore(), QString());
  UpdateParams params;
  // Three values are set and the rest keep their defaults, yet all ten keys must be sent, in the
  // order listed below.
  params.tun.enable = true;
  params.mixedPort = 7892;
  params.externalController = ExternalControllerStatus::open;
  EXPECT_EQ(await(client->updateConfig(params)), QString());
  const QList<Json> actions = receivedActions();
  ASSERT_EQ(actions.size(), 1);
  ASSERT_TRUE(actions[0]["data"].is_string());
  const Json sent = Json::parse(actions[0]["data"].get<std::string>());
  QStringList keys;
  for (const auto& [key, value] : sent.items()) keys.append(QString::fromStdString(key));
  EXPECT_EQ(keys,
            QStringList({"tun", "mixed-port", "allow-lan", "find-process-mode", "mode", "log-level",
                         "ipv6", "tcp-concurrent", "external-controller", "unified-delay"}));
  EXPECT_EQ(sent["tun"]["enable"], true);
  // The open state is not sent by name but as the address the core should listen on.
  EXPECT_EQ(sent["external-controller"], "127.0.0.1:9090");
  // Reading the sent text back must give equal parameters, so no field is lost on the way.
  EXPECT_EQ(sent.get<UpdateParams>(), params);
}

TEST_F(FakeCoreTest, PlainArgumentsTravelAsTheyAre) {
  ASSERT_EQ(startCore(), QString());
  await(client->validateConfig(QStringLiteral("/nowhere/1.yaml")));
  const QList<Json> actions = receivedActions();
  ASSERT_EQ(actions.size(), 1);
  // A plain text is not encoded a second time; if it were, the value would carry quotes of its
  // own.
  EXPECT_EQ(actions[0]["data"], "/nowhere/1.yaml");
}

TEST_F(FakeCoreTest, ReplyCodesFramingAndEncodingAsReceived) {
  // When answered is false, the reply is dropped and the request ends without a value once its
  // wait runs out.
  struct Case {
    const char* name;
    Json rule;
    bool answered;
  };
  // The id decides which request a reply completes: another known method's name still completes
  // it, a wrong id does not. The code may be absent or -1, but 1 and the text "0" are refused. The
  // chunk sizes cut lines at places that have nothing to do with their ends.
  const Case cases[] = {
      {"missing code is success", {{"code", "missing"}}, true},
      {"error code still carries the data", {{"code", -1}}, true},
      {"unknown code is dropped", {{"code", 1}}, false},
      {"text code is dropped", {{"code", "0"}}, false},
      {"unknown method is dropped", {{"method", "getNothing"}}, false},
      {"other method name still completes", {{"method", "getProxies"}}, true},
      {"invalid UTF-8 is dropped", {{"invalidUtf8", true}}, false},
      {"CRLF framing", {{"framing", "crlf"}, {"chunkBytes", 7}}, true},
      {"CR framing", {{"framing", "cr"}}, true},
      {"line split in small chunks", {{"chunkBytes", 3}}, true},
      {"line over 51,200 characters", {{"padTo", 60'000}}, true},
      {"wrong id completes nothing", {{"reply", "wrongId"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new client and core for each case, so that a reply dropped in one cannot affect the next.
    makeClient(quickTiming());
    ASSERT_EQ(startCore(methodRule("getIsInit", c.rule)), QString());
    EXPECT_TRUE(initialise());
    EXPECT_EQ(await(client->getIsInit()), c.answered ? std::optional<bool>(true) : std::nullopt);
    // The connection survives a dropped line.
    EXPECT_EQ(await(client->startListener()), true);
  }
}

TEST_F(FakeCoreTest, DuplicateAndLateRepliesAreIgnored) {
  CoreTiming timing = quickTiming();
  timing.requestTimeout = 300ms;
  timing.startAnswerWait = 300ms;
  timing.stopAnswerWait = 300ms;
  makeClient(timing);
  // With a limit of 300 ms and an entry kept for 300 ms more, a reply after 450 ms still finds its
  // entry, while one after 800 ms comes when the entry has been gone since about 600 ms.
  Json scenario{{"methods",
                 {{"startListener", {{"reply", "duplicate"}}},
                  {"getIsInit", {{"delayMs", 450}}},
                  {"stopListener", {{"delayMs", 800}}}}}};
  ASSERT_EQ(startCore(scenario), QString());
  EXPECT_EQ(await(client->startListener()), true);
  EXPECT_TRUE(initialise());
  // Arrives after the limit but while the entry still waits (limit + 300 ms).
  EXPECT_NE(await(client->getIsInit()), true);
  // Arrives after the entry is gone.
  EXPECT_NE(await(client->stopListener()), true);
  // stopListener gives up after about 300 ms, so its reply is still some 500 ms away. This pause
  // lets it arrive before the next request shows that the connection still works.
  spinFor(700ms);
  EXPECT_TRUE(await(client->closeConnections()));
}

TEST_F(FakeCoreTest, EventLineCompletesNoRequest) {
  ASSERT_EQ(
      startCore(methodRule(
          "getIsInit",
          {{"events",
            Json::array({{{"line", R"({"method":"message","data":{"type":"log","data":{)"
                                   R"("LogLevel":"info","Payload":"hello"}},"id":""})"}}})}})),
      QString());
  // The line carries the method message and an empty id, so it goes to the listener and the
  // request is left without its true.
  EXPECT_NE(await(client->getIsInit()), true);
  EXPECT_TRUE(waitUntil([&] { return listener.events.contains("log:hello"); }));
}

TEST(CoreLineReader, SplitsAtLfCrAndCrlfInAnyChunking) {
  // Holds all three line ends, plus an empty line after four, which is dropped. The spaces around
  // five belong to the line and are kept.
  const QByteArray stream = "one\ntwo\r\nthree\rfour\r\n\n five \n";
  const QList<QByteArray> expected = {"one", "two", "three", "four", " five "};
  // Each size from one byte up to the whole stream is tried. A size of 8, for example, ends just
  // after the CR of two, so its LF arrives with the next chunk and must not give a line of its
  // own.
  for (qsizetype chunk = 1; chunk <= stream.size(); ++chunk) {
    CoreLineReader reader;
    QList<QByteArray> lines;
    // The reader hands out a line as a list of pieces, which are joined here only for the
    // comparison.
    for (qsizetype offset = 0; offset < stream.size(); offset += chunk)
      for (const QByteArrayList& pieces : reader.feed(stream.mid(offset, chunk)))
        lines.append(pieces.join());
    EXPECT_EQ(lines, expected) << "chunk " << chunk;
  }
}

TEST(CoreLineDecoder, ALineNestedTooDeeplyIsNotJson) {
  // Printed for its error, this line once overflowed the worker's stack.
  const QByteArray line =
      "{\"method\":" + QByteArray(150'000, '[') + QByteArray(150'000, ']') + "}";
  // The brackets are balanced and the text is well-formed, so depth alone is the reason for the
  // refusal. The error comes back as a text in the variant, and that text does not repeat the
  // line.
  const DecodedCoreLine decoded = decodeCoreLine({line});
  ASSERT_TRUE(std::holds_alternative<QString>(decoded));
  EXPECT_EQ(std::get<QString>(decoded), QStringLiteral("not a JSON text in UTF-8"));
}
