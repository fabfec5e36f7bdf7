/*
 * Checks the editor's logic for search, imports and the selection menu without any widget. A
 * search is given its text with setText and its pattern with open or setPattern, and its matches
 * are offsets with lengths into that text. The remaining tests call free functions for addresses,
 * decoding and menu entries.
 */
#include <gtest/gtest.h>

#include "pages/profiles/editor_find.h"
#include "pages/profiles/editor_text_import.h"
#include "pages/profiles/selection_menu.h"

namespace {

TEST(EditorFindTest, MovesWrapAroundBothWays) {
  EditorFind find;
  // The letter a stands at offsets 0, 4 and 8, which makes three matches.
  find.setText(QStringLiteral("a b a b a"));
  find.open(QStringLiteral("a"));
  EXPECT_EQ(find.position(QStringLiteral("none")), QStringLiteral("1/3"));
  find.previous();
  EXPECT_EQ(find.position(QStringLiteral("none")), QStringLiteral("3/3"));
  find.next();
  EXPECT_EQ(find.position(QStringLiteral("none")), QStringLiteral("1/3"));
  find.next();
  find.next();
  // Two steps on from 1/3 reach the last match at offset 8; one more wraps to offset 0.
  EXPECT_EQ(find.current(), (TextMatch{8, 1}));
  find.next();
  EXPECT_EQ(find.current(), (TextMatch{0, 1}));
}

TEST(EditorFindTest, SwitchesAndPatternsChangeTheMatches) {
  EditorFind find;
  find.setText(QStringLiteral("Foo foo f.o"));
  EXPECT_FALSE(find.isOpen());
  find.open(QStringLiteral("foo"));
  EXPECT_EQ(find.matches().size(), 2);
  find.toggleCaseSensitive();
  // Matching case drops Foo at 0 and leaves foo at 4.
  EXPECT_EQ(find.matches(), (QList<TextMatch>{{4, 3}}));
  find.setPattern(QStringLiteral("f.o"));
  EXPECT_EQ(find.matches(), (QList<TextMatch>{{8, 3}}))
      << "literal while the pattern switch is off";
  // As a pattern the dot stands for any character, so f.o now finds foo and f.o. Foo stays out
  // because case still counts.
  find.toggleRegularExpression();
  EXPECT_EQ(find.matches().size(), 2);
  find.setPattern(QStringLiteral("("));
  EXPECT_FALSE(find.hasResult()) << "an invalid pattern finds nothing";
  EXPECT_EQ(find.position(QStringLiteral("none")), QStringLiteral("none"));
  // The text has no x, so this pattern could match only empty stretches, which would leave nothing
  // to select.
  find.setPattern(QStringLiteral("x*"));
  EXPECT_FALSE(find.hasResult()) << "empty matches are skipped";
  find.close();
  EXPECT_FALSE(find.isOpen());
}

TEST(EditorFindTest, EditsKeepTheCurrentMatchWhereItWas) {
  EditorFind find;
  find.setText(QStringLiteral("ab ab ab"));
  find.open(QStringLiteral("ab"));
  find.next();
  find.setText(QStringLiteral("ab ab ab ab"));
  // The second match, at offset 3, stays current after the edit; only the total grows, from 2/3 to
  // 2/4.
  EXPECT_EQ(find.position({}), QStringLiteral("2/4"));
}

TEST(EditorImportTest, UrlSchemesAreLowerCaseHttpHttpsOrFtp) {
  for (const char* text : {"http://a", "https://a/b", "ftp://files"})
    EXPECT_TRUE(isUrl(QString::fromUtf8(text))) << text;
  for (const char* text : {"HTTP://a", "Https://a", "file:///etc", " http://a", "http:/a", ""})
    EXPECT_FALSE(isUrl(QString::fromUtf8(text))) << text;
}

TEST(EditorImportTest, DecodesOnlyValidUtf8) {
  EXPECT_EQ(decodeUtf8Strictly(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
  // No bytes give an empty string, which is a result. The invalid inputs below give no value at
  // all.
  EXPECT_EQ(decodeUtf8Strictly(QByteArray()), QString());
  EXPECT_FALSE(decodeUtf8Strictly(QByteArray("caf\xe9")));
  EXPECT_FALSE(decodeUtf8Strictly(QByteArray("\xc3")));
}

TEST(EditorImportTest, SelectionMenuOffersWhatTheSelectionAllows) {
  using E = SelectionMenuEntry;
  // With the first flag off only paste is left. With it on, the second flag decides whether
  // selectAll is offered.
  EXPECT_EQ(selectionMenuEntries(false, false), QList<E>{E::paste});
  EXPECT_EQ(selectionMenuEntries(true, true), (QList<E>{E::copy, E::paste, E::cut}));
  EXPECT_EQ(selectionMenuEntries(true, false), (QList<E>{E::copy, E::paste, E::cut, E::selectAll}));
}

}  // namespace
