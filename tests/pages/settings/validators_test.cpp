/*
 * Runs the settings validators and the port form on tables of typed text and compares the exact
 * message, where an empty optional means the text is accepted. The single-field validators share
 * one table runner. The port form has its own table because a field's message can depend on the
 * other fields, so all five texts are set before the first one is validated. The last test follows
 * a form from a config through edits to the config it writes back.
 */
#include <gtest/gtest.h>

#include "pages/settings/port_settings_form.h"
#include "pages/settings/settings_validators.h"

namespace {

struct Check {
  const char* text;
  std::optional<const char*> message;
};

// The checks are non-fatal, so a failing row does not hide the rows after it, and the trace names
// the text that failed.
void expectChecks(const Validator& validator, const QList<Check>& checks) {
  for (const Check& check : checks) {
    SCOPED_TRACE(check.text);
    const std::optional<QString> message = validator(QString::fromUtf8(check.text));
    if (check.message)
      EXPECT_EQ(message, QString::fromUtf8(*check.message));
    else
      EXPECT_EQ(message, std::nullopt);
  }
}

TEST(SettingsValidatorsTest, GuardIntervalTakesWholeSecondsFromFiveToSixHundred) {
  const char* range = "Seconds between checks (5–600). Default 30.";
  // The rows fix the order of the checks: empty first, then number, then range. 1.5 is refused
  // rather than cut to 1, and 99999999999, too large for 32 bits, must still get the range message
  // and not the number one.
  expectChecks(settings_validators::guardInterval("Guard interval"),
               {{"", "Guard interval cannot be empty"},
                {"abc", "Guard interval must be a number"},
                {"1.5", "Guard interval must be a number"},
                {"4", range},
                {"5", std::nullopt},
                {"600", std::nullopt},
                {"601", range},
                {"99999999999", range}});
}

TEST(SettingsValidatorsTest, KeepAliveTakesAnyWholeNumberTheSettingHolds) {
  // There is no lower limit besides that of a 32-bit int, so -1 passes, while 99999999999 is above
  // 2147483647 and gets the range message.
  expectChecks(settings_validators::keepAliveInterval(),
               {{"45", std::nullopt},
                {"-1", std::nullopt},
                {"", "Interval cannot be empty"},
                {"4.5", "Interval must be a number"},
                {"abc", "Interval must be a number"},
                {"99999999999", "Interval must be between -2147483648 and 2147483647"}});
}

TEST(SettingsValidatorsTest, TestUrlNeedsALowerCaseScheme) {
  expectChecks(settings_validators::testUrl(),
               {{"ftp://example.org/generate_204", std::nullopt},
                {"https://example.org", std::nullopt},
                {"HTTP://example.org", "Test url must be a url"},
                {"example.org/generate_204", "Test url must be a url"},
                {"", "Test url cannot be empty"}});
}

TEST(SettingsValidatorsTest, NotEmptyAcceptsBlanks) {
  // The text is not trimmed before the check, so two spaces count as content.
  expectChecks(settings_validators::notEmpty("Listen"),
               {{"", "Listen cannot be empty"}, {"  ", std::nullopt}});
}

// The five texts (mixed, port, socks, redir, tproxy) and the message of each.
struct PortCase {
  // The index is cast to PortSettingsForm::Field below, so the order here must follow the numeric
  // values of that enum.
  std::array<const char*, 5> texts;
  std::array<const char*, 5> messages;  // null: valid
};

TEST(PortSettingsFormTest, ChecksRangeNumberAndConflictsOfEveryField) {
  const char* conflict = "Please enter a different port";
  // Zero is accepted for every port but the mixed one, and several zeros do not conflict.
  // Conflicts go by the text without its outer blanks: " 8080" and "8080 " clash, "8080" and
  // "08080" do not. Both fields of a clashing pair get the message.
  const QList<PortCase> cases{
      {{"1023", "0", "0", "0", "0"},
       {"Mixed Port must be between 1024 and 49151", nullptr, nullptr, nullptr, nullptr}},
      {{"49152", "0", "0", "0", "0"},
       {"Mixed Port must be between 1024 and 49151", nullptr, nullptr, nullptr, nullptr}},
      {{"1024", "49151", "0", "0", "0"}, {nullptr, nullptr, nullptr, nullptr, nullptr}},
      {{"0", "0", "0", "0", "0"},
       {"Mixed Port must be between 1024 and 49151", nullptr, nullptr, nullptr, nullptr}},
      {{"8080", "08080", "0", "0", "0"}, {nullptr, nullptr, nullptr, nullptr, nullptr}},
      {{"8080", "0", "8080", "0", "0"}, {conflict, nullptr, conflict, nullptr, nullptr}},
      {{" 8080", "0", "0", "8080 ", "0"}, {conflict, nullptr, nullptr, conflict, nullptr}},
      {{"abc", "", "0", "0", "99999999999"},
       {"Mixed Port must be a number", "Port cannot be empty", nullptr, nullptr,
        "Tproxy Port must be between 1024 and 49151"}},
      {{"7892", "1000", "0", "0", "0"},
       {nullptr, "Port must be between 1024 and 49151", nullptr, nullptr, nullptr}},
  };
  for (const PortCase& test : cases) {
    PortSettingsForm form{ClashConfig{}};
    for (int field = 0; field < 5; ++field)
      form.setText(PortSettingsForm::Field(field), QString::fromUtf8(test.texts[field]));
    for (int field = 0; field < 5; ++field) {
      SCOPED_TRACE(std::string(test.texts[0]) + " / field " + std::to_string(field));
      const std::optional<QString> message = form.validate(PortSettingsForm::Field(field));
      if (test.messages[field])
        EXPECT_EQ(message, QString::fromUtf8(test.messages[field]));
      else
        EXPECT_EQ(message, std::nullopt);
    }
  }
}

TEST(PortSettingsFormTest, WritesTheFivePortsAndResetsToTheDefaults) {
  ClashConfig patch;
  // A setting that is not a port, changed from its default to show that apply and reset leave it
  // alone.
  patch.allowLan = true;
  PortSettingsForm form{patch};
  EXPECT_EQ(form.text(PortSettingsForm::mixed), "7892");
  EXPECT_EQ(form.text(PortSettingsForm::socks), "0");
  form.setText(PortSettingsForm::mixed, "08080");
  form.setText(PortSettingsForm::socks, "7891");
  ClashConfig expected = patch;
  expected.mixedPort = 8080;
  expected.socksPort = 7891;
  EXPECT_EQ(form.apply(patch), expected);
  // The ports in patch were never changed from their defaults, so resetting expected must give
  // patch again, with allowLan still true.
  EXPECT_EQ(PortSettingsForm::reset(expected), patch);
  // 80 is neither 0 nor within 1024 to 49151. One invalid field makes apply return no config at
  // all, even though the other four are valid.
  form.setText(PortSettingsForm::redir, "80");
  EXPECT_EQ(form.apply(patch), std::nullopt);
}

}  // namespace
