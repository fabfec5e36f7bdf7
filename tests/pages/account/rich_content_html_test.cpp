#include <gtest/gtest.h>

#include <QFile>

#include "controls/rich_content_html.h"
#include "panel_test_support.h"

namespace {

QString goldenText(const char* name) {
  QFile file(QStringLiteral(QUORVANE_ACCOUNT_GOLDEN "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

TEST(RichContentHtml, MarkdownFeaturesMatchTheGoldenHtml) {
  EXPECT_EQ(toDisplayHtml(goldenText("features.md"), RichContentProfile::article),
            goldenText("features.html"));
}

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
  EXPECT_EQ(toDisplayHtml(QStringLiteral("one\ntwo\n\nfour"), notice),
            QStringLiteral("<p>one\ntwo\n\nfour</p>"));
  EXPECT_EQ(toDisplayHtml(QStringLiteral("one\ntwo\n\nfour"), RichContentProfile::article),
            QStringLiteral("<p>one\ntwo</p>\n<p>four</p>\n\n"));
  EXPECT_EQ(toDisplayHtml(QStringLiteral("- <b>x</b>"), notice),
            QStringLiteral("<ul>\n<li><b>x</b></li>\n</ul>\n\n"));
}

TEST(RichContentHtml, StripHtmlAndTimestamps) {
  EXPECT_EQ(stripHtml(QStringLiteral("<p>Hello</p>\n<p>World</p>")), QStringLiteral("Hello World"));
  EXPECT_EQ(stripHtml(QStringLiteral("   ")), QString());
  EXPECT_EQ(stripHtml(QStringLiteral("a &amp; b")), QStringLiteral("a &amp; b"));
  EXPECT_EQ(formatTimestamp(0), QDateTime::fromMSecsSinceEpoch(0).toLocalTime().toString(
                                    QStringLiteral("yyyy-MM-dd HH:mm")));
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  EXPECT_EQ(formatTimestamp(0), QStringLiteral("1970-01-01 08:00"));
}

}  // namespace
