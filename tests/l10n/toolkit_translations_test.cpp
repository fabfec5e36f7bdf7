/*
 * Checks that Qt's own texts follow the chosen locale, using one platform theme text as the probe.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "l10n/toolkit_translations.h"

using namespace Qt::StringLiterals;

namespace {
QString cancelText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }
}  // namespace

TEST(ToolkitTranslations, FollowTheChosenLocale) {
  {
    ToolkitTranslations translations;
    EXPECT_TRUE(translations.load(*parseLocale(u"zh_CN"_s)));
    EXPECT_EQ(cancelText(), u"取消"_s);
    EXPECT_TRUE(translations.load(*parseLocale(u"ja"_s)));
    EXPECT_EQ(cancelText(), u"キャンセル"_s);
    // Qt ships no Vietnamese translations: its texts are English again.
    EXPECT_FALSE(translations.load(*parseLocale(u"vi"_s)));
    EXPECT_EQ(cancelText(), u"Cancel"_s);
    EXPECT_TRUE(translations.load(*parseLocale(u"ru"_s)));
    EXPECT_NE(cancelText(), u"Cancel"_s);
  }
  EXPECT_EQ(cancelText(), u"Cancel"_s);
}
