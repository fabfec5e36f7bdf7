/*
 * Feeds header texts to the two parsers for download responses and compares the results with
 * tables of expected values. Both accept a missing header, and both throw std::invalid_argument
 * for certain malformed input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/content_disposition.h"
#include "core/subscription_userinfo.h"

namespace {

TEST(SubscriptionUserinfo, ReadsTheFourFigures) {
  struct Case {
    std::optional<QString> header;
    SubscriptionInfo expected;
  };
  // A figure that is absent or not a number becomes 0, as with "upload=abc". In "total=8=9" the
  // value ends at the second "=", giving 8.
  const QList<Case> cases{
      {std::nullopt, {0, 0, 0, 0}},
      {QStringLiteral("upload=10; download=20; total=100; expire=900"), {10, 20, 100, 900}},
      {QStringLiteral("upload=abc; total=5"), {0, 0, 5, 0}},
      {QStringLiteral("upload=10;"), {10, 0, 0, 0}},                  // trailing ";" skipped
      {QStringLiteral("upload=1;; download=2 ; "), {1, 2, 0, 0}},     // empty parts skipped
      {QStringLiteral("upload=1; upload=3; other=4"), {3, 0, 0, 0}},  // later key wins
      {QStringLiteral("upload =7; total=8=9"), {0, 0, 8, 0}},         // "upload " is another key
      {QString(), {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseSubscriptionUserinfo(c.header), c.expected)
        << c.header.value_or(QStringLiteral("<none>")).toStdString();
  // A part that is not empty but has no "=" is an error, unlike an unreadable number.
  EXPECT_THROW(parseSubscriptionUserinfo(QStringLiteral("upload=1; broken")),
               std::invalid_argument);
}

TEST(ContentDisposition, FileNameFromEitherParameter) {
  struct Case {
    std::optional<QString> header;
    std::optional<QString> expected;
  };
  // A readable filename* wins over filename, and a broken one falls back to it. Parameter names
  // ignore case, and inside quotes a semicolon is text and \" stands for a quote.
  const QList<Case> cases{
      {std::nullopt, std::nullopt},
      {QStringLiteral("attachment; filename*=UTF-8''%C3%A9t%C3%A9.yaml; filename=x.yaml"),
       QStringLiteral("été.yaml")},
      {QStringLiteral("attachment; filename=\"my profile.yaml\""),
       QStringLiteral("my profile.yaml")},
      {QStringLiteral("attachment; filename*=broken; filename=x.yaml"), QStringLiteral("x.yaml")},
      {QStringLiteral("attachment; FileName=\"a\\\"b;c.yaml\""), QStringLiteral("a\"b;c.yaml")},
      {QStringLiteral("attachment"), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(contentDispositionFilename(c.header), c.expected)
        << c.header.value_or(QStringLiteral("<none>")).toStdString();
  // The prefix is well formed here but %Zz is no hex pair, so the call throws.
  EXPECT_THROW(contentDispositionFilename(QStringLiteral("attachment; filename*=UTF-8''%C3%Zz")),
               std::invalid_argument);
}

}  // namespace
