/*
 * Checks that the send button's text follows the loaded language, both before the countdown starts
 * and once it runs.
 */
#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/account/code_countdown.h"

namespace {

using namespace std::chrono_literals;

// The count and its unit stand apart where the language puts a space between words.
TEST(CodeCountdown, TheCountAndItsUnitAreJoinedAsTheLanguageWritesThem) {
  const std::pair<const char*, QString> cases[] = {
      {"en", QStringLiteral("60 Seconds")},
      {"ru", QStringLiteral("60 Секунды")},
      {"zh_CN", QStringLiteral("60秒")},
      {"ja", QStringLiteral("60秒")},
  };
  for (const auto& [locale, expected] : cases) {
    SCOPED_TRACE(locale);
    // The hour passed in keeps the count at 60 while the texts are checked. The countdown is built
    // before the messages load, so it must look its text up later.
    CodeCountdown countdown(1h);
    loadMessages(*parseLocale(QString::fromLatin1(locale)));
    EXPECT_EQ(countdown.buttonText(), appMessages().send());
    countdown.start();
    EXPECT_EQ(countdown.buttonText(), expected);
  }
  // The loaded messages are shared by the whole process, so English is put back for later tests.
  loadMessages(*parseLocale(QStringLiteral("en")));
}

}  // namespace
