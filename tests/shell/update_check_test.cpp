#include <gtest/gtest.h>

#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"
#include "panel_test_support.h"
#include "shell/update_check.h"
#include "test_support.h"

namespace {

// Parts compare as numbers, so 1.10.0 is newer than 1.9.9, and a missing part counts as zero, so
// 1.2 equals 1.2.0. The build number decides only between equal versions. A part that is not a
// number makes the pair incomparable, which is nullopt and not "equal".
TEST(UpdateVersions, CompareByMajorMinorPatchAndBuild) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> expected;
  };
  const QList<Case> cases{
      {"1.2.4", "1.2.3", 1},
      {"1.2.3", "1.2.3", 0},
      {"1.2", "1.2.0", 0},
      {"1.2.3+5", "1.2.3+4", 1},
      {"1.10.0", "1.9.9", 1},
      {"2", "10", -1},
      {"1.2.x", "1.2.3", std::nullopt},
      {"1.2.3+b", "1.2.3", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
        << c.a << " vs " << c.b;
}

// Texts are trimmed, and blank ones fall back: the body to the given notes, the download address
// to none. A missing version reads as 1.0.0, and a numeric 2 becomes "2". The text "1" forces the
// update, while "yes" does not.
TEST(UpdateInfoReading, NormalisesTextsDefaultsAndThePlatformEntry) {
  const QString notes = QStringLiteral("New version released");
  struct Case {
    Json document;
    UpdateInfo expected;
  };
  // In the last case the macos entry replaces the general version and address, but its empty body
  // leaves "general" in place; the windows entry has no effect.
  const QList<Case> cases{
      {Json::object(), {QStringLiteral("1.0.0"), 0, notes, std::nullopt}},
      {{{"version", " v1.4.2 "}, {"body", "  "}, {"download_url", ""}, {"forceUpdate", "1"}},
       {QStringLiteral("v1.4.2"), 1, notes, std::nullopt}},
      {{{"version", 2}, {"forceUpdate", "yes"}, {"download_url", "https://dl.test/a"}},
       {QStringLiteral("2"), 0, notes, QStringLiteral("https://dl.test/a")}},
      {{{"version", "1.0.1"},
        {"body", "general"},
        {"platforms",
         {{"macos", {{"version", "1.3.0"}, {"download_url", "https://dl.test/mac"}, {"body", ""}}},
          {"windows", {{"version", "9.9.9"}}}}}},
       {QStringLiteral("1.3.0"), 0, QStringLiteral("general"),
        QStringLiteral("https://dl.test/mac")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(normalizeUpdateInfo(c.document, notes), c.expected) << c.document.dump();

  const Json document = {{"version", "1.2.4"}};
  // The document may arrive as Base64 text or as JSON text. A text that parses to something other
  // than an object, such as a list, is refused.
  EXPECT_EQ(readUpdateDocument(Json(jsonBytes(document).toBase64().toStdString())), document);
  EXPECT_EQ(readUpdateDocument(Json(document.dump())), document);
  EXPECT_EQ(readUpdateDocument(Json("[1, 2]")), std::nullopt);
}

// Runs a check against the stand-in panel, whose configuration names its /update.json.
UpdateCheckOutcome checkWith(FakePanel& panel, const Json& updateRule, const QString& installed) {
  panel.script(Json::array({updateRule}));
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config/remote.json"))}, panel));
  UpdateCheck check(client, installed, QString());
  return await(check.fetchLatestRelease());
}

TEST(UpdateCheck, OffersOnlyANewerReleaseFromTheConfiguredDocument) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  FakePanel panel;
  struct Case {
    Json document;
    QString installed;
    std::optional<QString> offered;
  };
  // The leading v is passed over when comparing but kept in the offered version. A document
  // without a version counts as 1.0.0, which is older than 1.0.1. In the last case the general
  // 1.0.0 alone would offer nothing to 1.2.0; the platform's 1.5.0 does.
  const QList<Case> cases{
      {{{"version", "v1.2.4"}, {"download_url", "https://dl.test/q.dmg"}},
       QStringLiteral("1.2.3"),
       QStringLiteral("v1.2.4")},
      {{{"version", "1.2.3"}}, QStringLiteral("1.2.3"), std::nullopt},
      {{{"version", "1.2.3+5"}}, QStringLiteral("1.2.3+4"), QStringLiteral("1.2.3+5")},
      {{{"body", "no version"}}, QStringLiteral("1.0.1"), std::nullopt},
      {{{"version", "1.0.0"}, {"platforms", {{"macos", {{"version", "1.5.0"}}}}}},
       QStringLiteral("1.2.0"),
       QStringLiteral("1.5.0")},
  };
  for (const Case& c : cases) {
    const UpdateCheckOutcome outcome =
        checkWith(panel, {{"path", "/update.json"}, {"json", c.document}}, c.installed);
    // Checked first, because a failed check has no release either and would look like "nothing
    // newer" in the next line.
    EXPECT_EQ(outcome.failure, std::nullopt) << c.document.dump();
    EXPECT_EQ(outcome.release ? std::optional(outcome.release->version) : std::nullopt, c.offered)
        << c.document.dump();
  }
}

TEST(UpdateCheck, AFailedCheckIsAFailureNotUpToDate) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  FakePanel panel;
  // Three stages can fail: the server's answer, the parsing of the body, and the comparison of a
  // version that is not made of numbers.
  const QList<Json> rules{
      {{"path", "/update.json"}, {"status", 500}, {"json", {{"message", "down"}}}},
      {{"path", "/update.json"}, {"body", "not json"}},
      {{"path", "/update.json"}, {"json", {{"version", "one.two"}}}},
  };
  for (const Json& rule : rules) {
    const UpdateCheckOutcome outcome = checkWith(panel, rule, QStringLiteral("1.0.0"));
    EXPECT_FALSE(outcome.upToDate()) << rule.dump();
    EXPECT_TRUE(outcome.failure.has_value() && !outcome.failure->isEmpty()) << rule.dump();
  }
}

TEST(UpdateCheck, NoUpdateSourceAnywhereMeansNothingNewer) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  FakePanel panel;
  // No remote configuration can be read, and the build names no address of its own.
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config/absent.json"))}, panel));
  UpdateCheck check(client, QStringLiteral("1.0.0"), QString());
  const UpdateCheckOutcome outcome = await(check.fetchLatestRelease());
  // Having no source is a settled answer and not a failure, unlike a source that was named but
  // could not be read.
  EXPECT_TRUE(outcome.upToDate()) << outcome.failure.value_or(QString()).toStdString();
}

TEST(UpdateCheck, APlainHttpDocumentOutsideLoopbackIsRefused) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  FakePanel panel;
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config/remote.json"))}, panel));
  UpdateCheck check(client, QStringLiteral("1.0.0"), QString());
  // Called directly, so the refusal arrives as an exception and not as an outcome. Names under
  // .invalid never resolve, so no real host is contacted.
  EXPECT_THROW(await(check.fetchSource(QStringLiteral("http://update.quorvane.invalid/u.json"))),
               std::exception);
}

}  // namespace
