/*
 * Checks the YAML writer from two sides: tables of exact output for the forms it chooses, and
 * texts and documents that are written and then read back. The exact cases pin the layout, and the
 * read-back cases prove that the layout means the same document again. Further tests compare long
 * lists with their items written one at a time, compare the text handed on in parts with the text
 * returned whole, and expect an error for text that is not UTF-8. Adding a row to either table
 * adds a test without further code.
 */
#include "core/config_yaml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/core_config_error.h"
#include "libyaml_reader.h"
#include "test_support.h"
#include "yaml_read_back.h"

namespace {

struct YamlCase {
  const char* name;
  const char* json;
  const char* yaml;
};

// GoogleTest finds this by argument type and prints the name of a failing case in place of the raw
// bytes of the struct.
void PrintTo(const YamlCase& c, std::ostream* os) { *os << c.name; }

class ConfigYaml : public testing::TestWithParam<YamlCase> {};

// The comparison covers every byte, so indentation, the quoting of keys and the final line break
// are part of the expected form.
TEST_P(ConfigYaml, WritesTheExactForm) {
  EXPECT_EQ(configYamlText(Json::parse(GetParam().json)), std::string(GetParam().yaml));
}

// A text with line breaks becomes a literal block whose header tells how it ends: "a\nb\n" takes
// |, "a\n\nb" takes |- because no break follows, and "a\n\n" takes |+ so that the extra break is
// kept. When the first filled line starts with a blank or a tab, the header also carries the
// indentation, as in |2-, since a reader would otherwise count that blank as indentation. A lone
// break, a carriage return or a control character forces the quoted form. Keys stay plain unless a
// reader could take them for something else: +.lan is plain, *.lan would be an alias.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConfigYaml,
    testing::Values(
        YamlCase{"empty map", R"({})", "{}\n"},
        YamlCase{
            "scalars",
            R"({"mixed-port": 7892, "allow-lan": false, "ratio": 1.5, "ipv6": null, "mode": "rule"})",
            "mixed-port: 7892\nallow-lan: false\nratio: 1.5\nipv6: null\nmode: \"rule\"\n"},
        YamlCase{"escapes", R"({"a": "say \"hi\" \\ bye", "b": ""})",
                 "a: \"say \\\"hi\\\" \\\\ bye\"\nb: \"\"\n"},
        YamlCase{
            "escapes by code point",
            R"({"a": "\u007f\u0080\u0085\u009f\u00a0\u2028\u2029\ufeff\u0001\t", "b": "中🇭🇰"})",
            "a: \"\\x7f\\x80\\x85\\x9f\u00a0\\L\\P\\ufeff\\x01\\t\"\nb: \"中🇭🇰\"\n"},
        YamlCase{"nested map and empty containers",
                 R"({"dns": {"enable": true, "nameserver": [], "hosts": {}}})",
                 "dns:\n  enable: true\n  nameserver: []\n  hosts: {}\n"},
        YamlCase{"list of scalars", R"({"rules": ["MATCH,DIRECT", 3]})",
                 "rules:\n  - \"MATCH,DIRECT\"\n  - 3\n"},
        YamlCase{"list of maps", R"({"proxies": [{"name": "a", "port": 1}, {"name": "b"}]})",
                 "proxies:\n  - name: \"a\"\n    port: 1\n  - name: \"b\"\n"},
        YamlCase{"list of lists", R"({"x": [[1, 2], []]})", "x:\n  - - 1\n    - 2\n  - []\n"},
        YamlCase{"literal block ending with a break", R"({"script": "a\nb\n"})",
                 "script: |\n  a\n  b\n"},
        YamlCase{"literal block without a final break", R"({"script": "a\n\nb"})",
                 "script: |-\n  a\n\n  b\n"},
        YamlCase{"literal block keeping its final breaks", R"({"script": "a\n\n"})",
                 "script: |+\n  a\n\n"},
        YamlCase{"literal block whose first filled line is indented",
                 R"({"a": "\n  x", "b": ["\tx\n"]})", "a: |2-\n\n    x\nb:\n  - |2\n    \tx\n"},
        YamlCase{"texts a literal block cannot carry",
                 R"({"a": "\n", "b": "a\r\nb", "c": "a\n\u0085"})",
                 "a: \"\\n\"\nb: \"a\\r\\nb\"\nc: \"a\\n\\x85\"\n"},
        YamlCase{
            "keys that plain YAML would misread",
            R"({"true": 1, "null": 2, "123": 3, "1.5": 4, "-x": 5, "a: b": 6, "a #b": 7, " x": 8, "": 9, "*.lan": 10, "+.lan": 11})",
            "\"true\": 1\n\"null\": 2\n\"123\": 3\n\"1.5\": 4\n\"-x\": 5\n\"a: b\": 6\n\"a #b\": "
            "7\n\" x\": 8\n"
            "\"\": 9\n\"*.lan\": 10\n+.lan: 11\n"},
        YamlCase{"keys that YAML 1.1 readers would misread",
                 R"({"<<": 1, "2001-12-14": 2, "0b101": 3, "a\tb": 4, "\u0085": 5})",
                 "\"<<\": 1\n\"2001-12-14\": 2\n\"0b101\": 3\n\"a\\tb\": 4\n\"\\x85\": 5\n"},
        YamlCase{
            "plain keys",
            R"({"geosite:cn": "x", "www.example.com": "1.2.3.4", "rule-set:ads": 1, "香港": 2})",
            "geosite:cn: \"x\"\nwww.example.com: \"1.2.3.4\"\nrule-set:ads: 1\n香港: 2\n"}));

// YAML limits a key written as "key: value" to 1024 characters, so a longer one needs the explicit
// form with "? " before the key and ":" on the next line.
TEST(ConfigYaml, AKeyTooLongForTheImplicitFormIsWrittenExplicitly) {
  const std::string key(1500, 'k');
  // The long key appears once with a scalar, which follows on the ":" line, and once inside a list
  // item with a list, which moves to lines of its own below the ":". The short key after it shows
  // that the map returns to the usual form.
  const Json config{{"hosts", Json{{key, "10.0.0.1"}, {"short", Json{{"a", 1}}}}},
                    {"list", Json::array({Json{{key, Json::array({1})}}})}};
  const std::string expected = "hosts:\n  ? " + key + "\n  : \"10.0.0.1\"\n  short:\n    a: 1\n" +
                               "list:\n  - ? " + key + "\n    :\n      - 1\n";
  EXPECT_TRUE(configYamlText(config) == expected) << configYamlText(config);
  EXPECT_EQ(readBackFailure(config), "");
}

// Each text as a value and as a key, at several depths: both readers give it back, and where
// only a YAML 1.1 reader would misread the plain key, it is not written plain.
struct TextCase {
  const char* name;
  std::string text;
  // Set for texts such as 017 or yes, which are plain strings to one YAML version and a number or
  // a flag to another. Left false, the case makes no claim about how the key is written.
  bool keyQuoted = false;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ConfigYamlText : public testing::TestWithParam<TextCase> {};

// Reading back alone cannot show that a key was quoted for the sake of other readers, so the
// flagged cases also look at the style of the keys in the written text.
TEST_P(ConfigYamlText, ReadsBackExactly) {
  const Json document = documentHolding(GetParam().text);
  EXPECT_EQ(readBackFailure(document), "");
  if (GetParam().keyQuoted) {
    const LibyamlRead read = readWithLibyaml(configYamlText(document));
    // The text may still occur as a key, but not among those written without quotes.
    EXPECT_EQ(std::count(read.plainKeys.begin(), read.plainKeys.end(), GetParam().text), 0);
  }
}

// Two rows depend on how C++ reads literals. The NUL row passes its length, because a string built
// from a bare pointer would end at the NUL and test just "a". The row with a control character
// between lines splits its literal, because \x01 followed directly by b would be read as the
// single escape \x01b.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigYamlText,
    testing::Values(
        TextCase{"delete", "a\x7f"}, TextCase{"C1 controls", "\u0080x\u009f"},
        TextCase{"flag emoji read as Latin-1",
                 "\u00f0\u009f\u0087\u00ad\u00f0\u009f\u0087\u00b0 Hong Kong"},
        TextCase{"next line", "a\u0085b"}, TextCase{"line separator", "a \u2028 b"},
        TextCase{"paragraph separator", "a\u2029b"}, TextCase{"CR LF", "a\r\nb\r\n"},
        TextCase{"only CR LF", "\r\n"}, TextCase{"lone CR", "a\rb"},
        TextCase{"C0 control between lines",
                 "a\n\x01"
                 "b"},
        TextCase{"next line between lines", "a\n\u0085b\n"},
        TextCase{"separators between lines", "a\n\u2028\n\u2029"},
        TextCase{"NUL", std::string("a\0b", 3)}, TextCase{"byte order mark", "\ufeffx"},
        TextCase{"non-character", "x\uffff"}, TextCase{"indented second line", "\n  indented"},
        TextCase{"indented after empty lines", "\n\n  x\ny"}, TextCase{"tab first", "\tx\ny"},
        TextCase{"tab first after an empty line", "\n\tx"}, TextCase{"blank first line", "  \nx"},
        TextCase{"blank last line", "x\n  "}, TextCase{"trailing blanks", "a  \nb\t\n"},
        TextCase{"lone line break", "\n"}, TextCase{"line breaks only", "\n\n\n"},
        TextCase{"kept final breaks", "a\n\n"},
        TextCase{"script",
                 "def main(ctx, md):\n  if md[\"host\"] == \"x\":\n    return \"DIRECT\"\n"},
        TextCase{"tab in a key", "a\tb"}, TextCase{"tab before #", "a\t#b"},
        TextCase{"tab after colon", "a:\tb"}, TextCase{"merge key", "<<", true},
        TextCase{"value key", "=", true}, TextCase{"date", "2001-12-14", true},
        TextCase{"timestamp", "2002-12-14 21:59:43.10 -5", true}, TextCase{"binary", "0b101", true},
        TextCase{"octal", "017", true}, TextCase{"octal 1.2", "0o17", true},
        TextCase{"hexadecimal", "0X1F", true}, TextCase{"grouped digits", "1_000", true},
        TextCase{"sexagesimal", "190:20:30", true}, TextCase{"dotted number", "1.2.3", true},
        TextCase{"infinity", "-.inf", true}, TextCase{"yes", "yes", true},
        TextCase{"Off", "Off", true}, TextCase{"tilde", "~"}, TextCase{"document end", "... x"},
        TextCase{"document start", "--- x"}, TextCase{"indicators", "? - : x"},
        TextCase{"comment", "#x"}, TextCase{"colon at end", "a:"}, TextCase{"blank ends", " a "},
        TextCase{"empty", ""}, TextCase{"reserved", "@x`"}, TextCase{"tag", "!x"},
        TextCase{"anchor", "&x"}, TextCase{"alias", "*x"}, TextCase{"block", "|x"},
        TextCase{"quotes", "'x\"\\"}, TextCase{"flow", "[x]{y},"},
        TextCase{"names", "🇭🇰 香港 01 | IPLC"},
        TextCase{"regex", "(?i)^(?!.*(剩余|到期)).*(港|HK)"},
        TextCase{"long", std::string(1200, 'k')},
        TextCase{"long Chinese",
                 [] {
                   // 400 characters of three bytes each make 1200 bytes, so this key is above 1024
                   // in bytes and below it in characters. The row after it is the reverse case:
                   // 300 characters that grow to 1200 once each is written as a four-character
                   // escape.
                   std::string text;
                   for (int i = 0; i < 400; ++i) text += "中";
                   return text;
                 }()},
        TextCase{"long with escapes", std::string(300, '\x01')}));

TEST(ConfigYaml, ATextThatIsNotUtf8IsAClearError) {
  // In UTF-8 the byte 0xE9 opens a sequence of three bytes, and here the text ends right after it.
  const Json config{{"name", std::string("caf\xe9")}};
  EXPECT_EQ(
      failureText<CoreConfigError>([&] { configYamlText(config); }),
      QStringLiteral(
          "The core configuration holds a text that is not valid UTF-8 and cannot be written"));
}

// The expected text is put together from documents holding one item each, which are far too short
// to be cut up. A lost, doubled or misplaced item at a border between slices therefore shows as a
// difference.
TEST(ConfigYaml, LongListsWrittenInSlicesGiveTheSameTextAndFailTheSame) {
  Json list = Json::array();
  // Maps, nested lists and plain texts take turns, so neighbouring items differ in shape and in
  // their number of lines. Item 0 is a map with the ports 0 and 1, item 1 is ["x", [1]] and item 2
  // is "r2".
  for (int i = 0; i < 9001; ++i) {
    if (i % 3 == 0)
      list.push_back(Json{{"name", "n" + std::to_string(i)}, {"ports", {i, i + 1}}});
    else if (i % 3 == 1)
      list.push_back(Json::array({"x", Json::array({i})}));
    else
      list.push_back("r" + std::to_string(i));
  }
  std::string expected = "list:\n";
  // substr(6) drops the heading "list:\n", which is six characters long, and leaves the lines of
  // the item with their indentation.
  for (const Json& item : list)
    expected += configYamlText(Json{{"list", Json::array({item})}}).substr(6);
  EXPECT_EQ(configYamlText(Json{{"list", list}}), expected);
  // Handed on in parts, deeper in the map too and as the whole document, the text is the same.
  for (const Json& document :
       {Json{{"a", {{"b", list}, {"c", 1}}}, {"list", list}, {"d", "e"}}, list}) {
    std::string parts;
    // Where the parts are cut is left open; what counts is that they join up to the whole text in
    // order.
    writeConfigYaml(document, [&](std::string_view part) { parts += part; });
    EXPECT_TRUE(parts == configYamlText(document));
  }
  // A list that is the document itself has no heading, so the texts of its items join without
  // anything cut off.
  std::string root;
  for (const Json& item : list) root += configYamlText(Json::array({item}));
  EXPECT_TRUE(configYamlText(list) == root);

  // Item 8000 was the text "r8000". The bad text sits far into the list, so the error has to come
  // through from late in the work and not from a check of the first items.
  list[8000] = std::string("caf\xe9");
  EXPECT_FALSE(failureText<CoreConfigError>([&] {
                 configYamlText(Json{{"list", list}});
               }).isEmpty());
  // The sink ignores what it gets: parts may have been handed on before the error, and the call
  // must still end in it.
  EXPECT_FALSE(failureText<CoreConfigError>([&] {
                 writeConfigYaml(Json{{"list", list}}, [](std::string_view) {});
               }).isEmpty());
}

// The limits of the 64-bit types would change if a number passed through a double, and 2.0 has to
// keep its fraction to remain a floating-point number when read.
TEST(ConfigYaml, NumbersAndFlagsAreWrittenAsTheirJsonForm) {
  for (const Json& value :
       {Json(0), Json(-1), Json(7892), Json(INT64_MIN), Json(INT64_MAX), Json(UINT64_MAX),
        Json(2.0), Json(0.5), Json(1e20), Json(-1.25e-7), Json(true), Json(false)})
    EXPECT_EQ(configYamlText(Json{{"v", value}}), "v: " + value.dump() + "\n") << value.dump();
}

// A small but complete configuration mixes the forms: a key that looks like a flag, a quote inside
// a name, and a script that starts with a blank and ends with two breaks, so that both its
// indentation and its ending have to be preserved.
TEST(ConfigYaml, ReadsBackAsTheSameDocument) {
  const Json config = Json::parse(R"({
    "mixed-port": 7892, "mode": "rule", "tun": {"enable": false, "dns-hijack": ["any:53"]},
    "hosts": {"true": "1.1.1.1", "a b": "x"},
    "proxies": [{"name": "n\"1", "type": "ss", "plugin-opts": {"mode": "websocket"}}],
    "proxy-groups": [{"name": "G", "proxies": ["n\"1", "DIRECT"]}],
    "script": " lead\ntrail\n\n", "rules": ["MATCH,G"]})");
  EXPECT_EQ(readBackFailure(config), "");
}

TEST(ConfigYaml, EncodesOnABackgroundWorker) {
  QFuture<QString> future = encodeConfigYaml(Json::parse(R"({"a": 1})"));
  // This blocks without running the event loop, so the work must be able to finish without an
  // event being handled on this thread.
  future.waitForFinished();
  EXPECT_EQ(future.result(), QStringLiteral("a: 1\n"));
}

}  // namespace
