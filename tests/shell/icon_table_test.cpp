/*
 * Checks that the installed fonts can draw the code points the app uses, going through the icon
 * tables of the controls and pages, the navigation icons and a few emoji. A missing glyph would
 * otherwise show only as an empty box on screen.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

#include "controls/emoji_painter.h"
#include "controls/material_icon.h"
#include "controls/navigation_icon.h"
#include "model/page_label.h"
#include "pages/account/account_icons.h"
#include "pages/profiles/profile_icons.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/proxy_page_icons.h"
#include "pages/settings/settings_icons.h"
#include "pages/store/store_icons.h"
#include "pages/support/support_icons.h"

namespace {

// The font a family name resolves to on this machine, as the painter would draw with it.
QRawFont fontOf(const QString& family) {
  // Qt quietly picks another font when the family is missing, so a valid result proves nothing;
  // callers must compare the family name as well.
  QFont font(family);
  font.setPixelSize(24);
  return QRawFont::fromFont(font);
}

// Taking the array by reference lets N be deduced, so tables of different lengths fit. EXPECT
// rather than ASSERT reports all missing glyphs in one run.
template <std::size_t N>
void expectInFont(const QRawFont& font, const IconEntry (&table)[N], const char* where) {
  for (const IconEntry& entry : table)
    EXPECT_TRUE(font.supportsCharacter(entry.codePoint))
        << where << "::" << entry.name << " 0x" << std::hex << uint(entry.codePoint);
}

TEST(IconTable, EveryIconTheAppDrawsIsAGlyphOfTheIconFont) {
  const QRawFont icons = fontOf(MaterialIcon::family);
  ASSERT_TRUE(icons.isValid());
  ASSERT_EQ(icons.familyName(), MaterialIcon::family) << "the icon font is installed";
  expectInFont(icons, MaterialIcon::table, "MaterialIcon");
  expectInFont(icons, account_icons::table, "account_icons");
  expectInFont(icons, DashboardIcons::table, "DashboardIcons");
  expectInFont(icons, proxyPageIcons::table, "proxyPageIcons");
  expectInFont(icons, settings_icons::table, "settings_icons");
  expectInFont(icons, profile_icons::table, "profile_icons");
  expectInFont(icons, support_icons::table, "support_icons");
  expectInFont(icons, store_icons::table, "store_icons");
  // Navigation icons come from a function instead of a table, so every page label is asked for its
  // icon.
  for (const auto& entry : EnumTraits<PageLabel>::entries)
    EXPECT_TRUE(icons.supportsCharacter(navigationIcon(entry.value))) << entry.member.data();
}

TEST(IconTable, TheEmojiFontDrawsFlagsAndEmoji15) {
  const QRawFont emoji = fontOf(kEmojiFontFamily);
  ASSERT_EQ(emoji.familyName(), kEmojiFontFamily) << "the colour emoji font is installed";
  // The first two are the regional indicators J and P, which together form the flag of Japan.
  // U+1FACE, the moose, came with Emoji 15 and so fails on an older font.
  for (const char32_t codePoint : {U'\U0001F1EF', U'\U0001F1F5', U'\U0001F600', U'\U0001FACE'})
    EXPECT_TRUE(emoji.supportsCharacter(codePoint)) << std::hex << uint(codePoint);
}

}  // namespace
