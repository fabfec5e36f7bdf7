/*
 * Checks how notice text is turned into HTML for display, and the small parsers used along the
 * way. Longer Markdown samples are compared with stored golden files, while short literals pin
 * down the edge cases. The tests on the form come down to one choice: text is kept as HTML,
 * rendered as Markdown or wrapped as plain text, and the profile can change the answer.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "controls/rich_content_html.h"
#include "panel_test_support.h"

namespace {

// The directory macro is joined to "/" as a string literal at compile time. A file that can't be
// opened fails the test by name, but the function still returns, with empty text.
QString goldenText(const char* name) {
  QFile file(QStringLiteral(QUORVANE_ACCOUNT_GOLDEN "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

TEST(RichContentHtml, MarkdownFeaturesMatchTheGoldenHtml) {
  EXPECT_EQ(toDisplayHtml(goldenText("features.md"), RichContentProfile::article),
            goldenText("features.html"));
  // Heading anchors, alert blocks, emoji short codes and colour swatches, in every profile.
  for (const RichContentProfile profile :
       {RichContentProfile::article, RichContentProfile::notice, RichContentProfile::popup})
    EXPECT_EQ(toDisplayHtml(goldenText("extensions.md"), profile), goldenText("extensions.html"));
}

TEST(RichContentHtml, ShortcodesAndColours) {
  // Short codes are matched without regard to case, and an unknown one gives no value.
  EXPECT_EQ(emojiOfShortcode(QStringLiteral("smile")), QStringLiteral("😄"));
  EXPECT_EQ(emojiOfShortcode(QStringLiteral("ROCKET")), QStringLiteral("🚀"));
  EXPECT_EQ(emojiOfShortcode(QStringLiteral("no_such_emoji")), std::nullopt);
  // In the hex forms alpha comes last: "#f008" is red with alpha 0x88, and "#11223344" has alpha
  // 0x44. QColor's own parser reads eight digits with alpha first. Channels above 255, alpha above
  // 1, a wrong digit count and colour names are refused.
  const std::pair<const char*, std::optional<QColor>> colours[] = {
      {"#0969DA", QColor(9, 105, 218)},
      {"#f00", QColor(255, 0, 0)},
      {"#f008", QColor(255, 0, 0, 0x88)},
      {"#11223344", QColor(0x11, 0x22, 0x33, 0x44)},
      {"rgb(9, 105, 218)", QColor(9, 105, 218)},
      {"rgba(9,105,218,0)", QColor(9, 105, 218, 0)},
      {"hsl(0, 100%, 50%)", QColor(255, 0, 0)},
      {"#12", std::nullopt},
      {"rgb(256, 0, 0)", std::nullopt},
      {"rgba(1, 2, 3, 1.5)", std::nullopt},
      {"red", std::nullopt},
  };
  for (const auto& [literal, colour] : colours) {
    const std::optional<QColor> read = colourOfLiteral(QString::fromLatin1(literal));
    EXPECT_EQ(read.has_value(), colour.has_value()) << literal;
    // Reads the values when both exist; a mismatch in presence has already been reported above.
    if (read && colour) {
      EXPECT_EQ(read->rgba(), colour->rgba()) << literal;
    }
  }
}

// A marker must be complete to count: "#tag" lacks the space of a heading, and "one * star" has
// one star without a partner. A blank line between paragraphs is enough for the article test but
// not for the notice test, and the "<" in "a < b" rules it out there too.
TEST(RichContentHtml, TheMarkdownTestsDecideTheForm) {
  const struct {
    const char* text;
    bool notice;
    bool article;
  } cases[] = {
      {"", false, false},
      {"   ", false, false},
      {"#tag", false, false},
      {"# Title", true, true},
      {"a * b * c", true, true},
      {"one * star", false, false},
      {"one\ntwo\n\nfour", false, true},
      {"one\na < b\n\nfour", false, false},
      {"<B>bold</B>", false, false},
      {"| a | b |", true, true},
      {"text `code` text", true, true},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(looksLikeMarkdown(text), c.notice) << c.text;
    EXPECT_EQ(looksLikeArticleMarkdown(text), c.article) << c.text;
  }
}

TEST(RichContentHtml, HtmlStaysAndPlainTextIsWrapped) {
  const auto notice = RichContentProfile::notice;
  EXPECT_EQ(toDisplayHtml(QStringLiteral("   "), notice), QStringLiteral("<p>   </p>"));
  EXPECT_EQ(toDisplayHtml(QStringLiteral("<B>bold</B>"), notice), QStringLiteral("<B>bold</B>"));
  EXPECT_EQ(toDisplayHtml(QStringLiteral("one\na < b\n\nfour"), RichContentProfile::article),
            QStringLiteral("<p>one\na < b\n\nfour</p>"));
  // The same text under two profiles: a notice wraps it whole and keeps its line breaks, while an
  // article splits it into two paragraphs at the blank line.
  EXPECT_EQ(toDisplayHtml(QStringLiteral("one\ntwo\n\nfour"), notice),
            QStringLiteral("<p>one\ntwo\n\nfour</p>"));
  EXPECT_EQ(toDisplayHtml(QStringLiteral("one\ntwo\n\nfour"), RichContentProfile::article),
            QStringLiteral("<p>one\ntwo</p>\n<p>four</p>\n\n"));
  // The list marker makes this Markdown although it holds tags, and the inline HTML passes through
  // unchanged.
  EXPECT_EQ(toDisplayHtml(QStringLiteral("- <b>x</b>"), notice),
            QStringLiteral("<ul>\n<li><b>x</b></li>\n</ul>\n\n"));
}

TEST(RichContentHtml, StripHtmlAndTimestamps) {
  // Tags go and the line break between the paragraphs becomes one space. Entities such as "&amp;"
  // are left undecoded.
  EXPECT_EQ(stripHtml(QStringLiteral("<p>Hello</p>\n<p>World</p>")), QStringLiteral("Hello World"));
  EXPECT_EQ(stripHtml(QStringLiteral("   ")), QString());
  EXPECT_EQ(stripHtml(QStringLiteral("a &amp; b")), QStringLiteral("a &amp; b"));
  // The expected text is built in the machine's own time zone, so this check holds wherever it
  // runs.
  EXPECT_EQ(formatTimestamp(0), QDateTime::fromMSecsSinceEpoch(0).toLocalTime().toString(
                                    QStringLiteral("yyyy-MM-dd HH:mm")));
  // tzset makes the C library take up the new zone, which is eight hours ahead of UTC, so the
  // epoch reads 08:00. The setting stays for the rest of the process, so the check in the
  // machine's own zone has to come first.
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  EXPECT_EQ(formatTimestamp(0), QStringLiteral("1970-01-01 08:00"));
}

}  // namespace
