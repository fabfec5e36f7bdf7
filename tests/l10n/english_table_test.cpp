/*
 * Checks the English texts at three levels: the raw table with its keys and argument counts, the
 * typed message methods, and lookups by key at run time. The fixture loads English into a
 * catalogue of its own, and the table is read again to compare each lookup with its row. The last
 * test uses the free functions instead, which work on messages shared by the whole app.
 */
#include <gtest/gtest.h>

#include "l10n/message_catalogue.h"
#include "l10n/message_table_file.h"

using namespace Qt::StringLiterals;

namespace {

// The ":/" prefix names a Qt resource, so this reads the table built into the program and not the
// file in the source tree.
const QString englishTable = u":/l10n/tables/en.tsv"_s;

}  // namespace

TEST(EnglishTable, HoldsTheKeyListInOrderWithItsArgumentMessages) {
  const QList<MessageEntry> entries = readMessageTable(englishTable);
  // Adding or removing a key means changing this count. It is an ASSERT because first() and last()
  // below need a list that is not empty.
  ASSERT_EQ(entries.size(), 1015);
  QStringList keys;
  QMap<QString, int> withArguments;
  for (const MessageEntry& entry : entries) {
    keys << entry.key;
    // Only messages with arguments enter the map, so a plain message that gains a placeholder
    // shows up as an extra entry in the comparison below.
    if (entry.message.argumentCount() > 0) withArguments[entry.key] = entry.message.argumentCount();
    // The text must equal its own NFC form, with composed characters; the key is printed to find
    // the row at fault.
    EXPECT_EQ(entry.message.apply().normalized(QString::NormalizationForm_C), entry.message.apply())
        << entry.key.toStdString();
  }
  // QString's operator< compares code units, so capitals sort before small letters. That is why
  // HistoryDoc comes first, ahead of keys that begin with "a".
  QStringList sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(keys, sorted);
  EXPECT_EQ(keys.first(), u"HistoryDoc"_s);
  EXPECT_EQ(keys.last(), u"zoom"_s);
  const QMap<QString, int> expected{
      {u"applyScriptFailed"_s, 1},
      {u"daysAgo"_s, 1},
      {u"deleteMultipTip"_s, 1},
      {u"deleteTip"_s, 1},
      {u"details"_s, 1},
      {u"emptyTip"_s, 1},
      {u"existsTip"_s, 1},
      {u"getCustomerServiceConfigFailed"_s, 1},
      {u"hoursAgo"_s, 1},
      {u"iHavePaidCountdown"_s, 1},
      {u"initCrispChatFailed"_s, 1},
      {u"landingProxyDeleteConfirm"_s, 1},
      {u"minutesAgo"_s, 1},
      {u"monthsAgo"_s, 1},
      {u"nullTip"_s, 1},
      {u"numberTip"_s, 1},
      {u"openLinkInAnotherAppDetail"_s, 1},
      {u"pleaseWaitSeconds"_s, 1},
      {u"portTip"_s, 1},
      {u"rangeTip"_s, 3},
      {u"refreshFailed"_s, 1},
      {u"remainingDaysPrefix"_s, 1},
      {u"removeScriptFailed"_s, 1},
      {u"requestFailedRetries"_s, 1},
      {u"retryWithCount"_s, 2},
      {u"saveFailed"_s, 1},
      {u"selectedCountTitle"_s, 1},
      {u"signInNotKept"_s, 1},
      {u"storedDatabaseKeptAside"_s, 1},
      {u"storedPreferencesKeptAside"_s, 1},
      {u"storedSettingsKeptAside"_s, 2},
      {u"trafficResetDate"_s, 1},
      {u"updateApiNoDownloadLink"_s, 1},
      {u"urlTip"_s, 1},
      {u"yearsAgo"_s, 1},
  };
  // Compares names and counts together: a renamed key, a lost placeholder or a third argument in
  // retryWithCount would each fail here.
  EXPECT_EQ(withArguments, expected);
}

class EnglishCatalogueTest : public testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so the catalogue has to stand
  // before the messages loaded from it.
  MessageCatalogue catalogue;
  AppMessages messages = catalogue.loadMessages(*parseLocale(u"en"_s));
};

TEST_F(EnglishCatalogueTest, EveryArgumentMessageJoinsItsPieces) {
  const AppMessages& m = messages;
  // Arguments go in as they are. Numbers get no plural form or range check, so 1 gives "1 days
  // ago" and -2 gives "-2 years ago". Some arguments are messages themselves: deleteTip with
  // script() ends in "the current Script?". Where there are two, their order counts:
  // retryWithCount(1, 3) gives "Retry (1/3)".
  const std::pair<QString, QString> cases[] = {
      {m.applyScriptFailed(u"boom"_s), u"Failed to apply: boom"_s},
      {m.daysAgo(1), u"1 days ago"_s},
      {m.deleteMultipTip(m.rule()), u"Are you sure you want to delete the selected Smart?"_s},
      {m.deleteTip(m.script()), u"Are you sure you want to delete the current Script?"_s},
      {m.details(m.log()), u"Log details"_s},
      {m.emptyTip(m.name()), u"Name cannot be empty"_s},
      {m.existsTip(m.key()), u"Current Key already exists"_s},
      {m.getCustomerServiceConfigFailed(u"timeout"_s),
       u"Failed to get customer service configuration: timeout"_s},
      {m.hoursAgo(5), u"5 hours ago"_s},
      {m.iHavePaidCountdown(7), u"I have paid (7s)"_s},
      {m.initCrispChatFailed(u"x"_s), u"Failed to initialize Crisp Chat: x"_s},
      {m.landingProxyDeleteConfirm(u"Tokyo"_s), u"Are you sure you want to delete \"Tokyo\"?"_s},
      {m.minutesAgo(0), u"0 minutes ago"_s},
      {m.monthsAgo(11), u"11 months ago"_s},
      {m.nullTip(m.proxies()), u"No Proxies at the moment"_s},
      {m.numberTip(m.port()), u"Port must be a number"_s},
      {m.pleaseWaitSeconds(1), u"Please wait 1 seconds before refreshing"_s},
      {m.portTip(m.mixedPort()), u"Mixed Port must be between 1024 and 49151"_s},
      {m.refreshFailed(u"HTTP 500"_s), u"Refresh failed: HTTP 500"_s},
      {m.remainingDaysPrefix(12), u"Remaining 12 days,renew now"_s},
      {m.removeScriptFailed(u"gone"_s), u"Failed to remove application: gone"_s},
      {m.requestFailedRetries(3), u"Request failed, retried 3 times"_s},
      {m.retryWithCount(1, 3), u"Retry (1/3)"_s},
      {m.selectedCountTitle(4), u"4 items have been selected"_s},
      {m.trafficResetDate(9), u"Traffic will reset in 9 days"_s},
      {m.updateApiNoDownloadLink(u"macOS"_s),
       u"Update API did not provide download link for macOS platform"_s},
      {m.urlTip(m.testUrl()), u"Test url must be a url"_s},
      {m.yearsAgo(-2), u"-2 years ago"_s},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(EnglishCatalogueTest, QuotedRowsKeepTheirForm) {
  const AppMessages& m = messages;
  // Spaces at the ends belong to the text, as in " Ago" and "Create time: ", because callers join
  // them to other text; trimming rows would break these. Different keys may share one text: expand
  // and standard both give "Standard". The method delete_ has its underscore because delete is a
  // C++ keyword, and checkinDesc holds a real line break.
  const std::pair<QString, QString> cases[] = {
      {m.none(), u"none"_s},
      {m.redo(), u"redo"_s},
      {m.tip(), u"tip"_s},
      {m.undo(), u"undo"_s},
      {m.ago(), u" Ago"_s},
      {m.entries(), u" entries"_s},
      {m.createTime(), u"Create time: "_s},
      {m.paidTime(), u"Paid time: "_s},
      {m.connectivity(), u"Connectivity\uFF1A"_s},
      {m.ko(), u"한국인"_s},
      {m.vi(), u"Tiếng Việt"_s},
      {m.noIcon(), u"None"_s},
      {m.subjectToPackageDescription(), u"None"_s},
      {m.expand(), u"Standard"_s},
      {m.standard(), u"Standard"_s},
      {m.landingProxyAddHint(), u"Tap \"Add\" in the top right to create"_s},
      {m.scancodetopay(), u"After scanning the QR code, click \"I have paid\""_s},
      {m.checkinDesc(),
       u"Tap the button below to complete today's check-in\nand get a random traffic reward!"_s},
      {m.proxyGuardIntervalDesc(), u"Seconds between checks (5\u2013600). Default 30."_s},
      {m.delete_(), u"Delete"_s},
      {m.selectedCountTitle(2), u"2 items have been selected"_s},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(EnglishCatalogueTest, AnswersFromTheTableForEveryKey) {
  // Makes sure that a built table exists for English before its rows are compared one by one.
  ASSERT_TRUE(catalogue.hasBuiltTable(u"en"_s));
  for (const MessageEntry& entry : readMessageTable(englishTable)) {
    QStringList arguments;
    // Numbers the arguments from 1, so a message with three gets "1", "2" and "3"; a swapped or
    // dropped argument then changes the text.
    for (int i = 0; i < entry.message.argumentCount(); ++i) arguments << QString::number(i + 1);
    // The first argument is what a failed lookup returns. "(call site)" is unlike the table's
    // texts, so a key that is not found cannot pass unnoticed.
    EXPECT_EQ(catalogue.lookupMessage(u"(call site)"_s, entry.key, arguments),
              entry.message.apply(arguments));
  }
}

TEST_F(EnglishCatalogueTest, RunTimeNamesServeAsKeys) {
  // With one argument, the text itself is the key. That "dashboard" gives "Home" shows that the
  // answer comes from the table and is not the key with a capital.
  EXPECT_EQ(catalogue.lookupMessage(u"zh_CN"_s), u"中文简体"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"tonalSpotScheme"_s), u"TonalSpot"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"dashboard"_s), u"Home"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"direct"_s), u"Direct"_s);
  // An enum member name that is no key is shown unchanged.
  EXPECT_EQ(catalogue.lookupMessage(u"systemProxyButton"_s), u"systemProxyButton"_s);
  // With a separate key, a miss returns the text of the call site and not the key.
  EXPECT_EQ(catalogue.lookupMessage(u"Some text"_s, u"noSuchKey"_s), u"Some text"_s);
}

TEST(AppCatalogue, LoadMakesTheAppWideMessages) {
  // Holds whether or not messages were loaded earlier in the process, because the fallback and the
  // English text are the same word.
  EXPECT_EQ(lookupMessage(u"About"_s, u"about"_s), u"About"_s);
  // Loading both returns the messages and makes them current for the whole app; the checks below
  // read them both ways.
  const AppMessages loaded = loadMessages(*parseLocale(u"en_GB"_s));
  // The name stays as requested, en_GB, though the texts that follow are the English ones.
  EXPECT_EQ(currentLocaleName(), u"en_GB"_s);
  ASSERT_TRUE(currentMessages().has_value());
  EXPECT_EQ(appMessages().retryWithCount(2, 3), u"Retry (2/3)"_s);
  EXPECT_EQ(loaded.about(), u"About"_s);
  EXPECT_EQ(lookupMessage(u"cancel"_s), u"Cancel"_s);
}
