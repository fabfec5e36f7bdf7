/*
 * Checks the translated tables against two sources: rows whose wording is fixed in the test's own
 * files, and the English table. The first test demands those rows exactly; the second looks for
 * texts left in English and accepts them only where a fixed row or a short list of terms allows
 * it. Both fill the placeholders with the same markers before comparing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "l10n/message_catalogue.h"
#include "l10n/message_lookup.h"
#include "l10n/message_table_file.h"

namespace {

struct Row {
  QString locale;
  QString key;
  QString text;
};

// "locale<TAB>key<TAB>text" lines with the table escapes, as fixed word for word.
QList<Row> quotedRows() {
  QList<Row> rows;
  for (const char* name : {"quoted_rows_zh.tsv", "quoted_rows_jako.tsv", "quoted_rows_ruvi.tsv"}) {
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/tests/l10n/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    for (const QByteArray& line : file.readAll().split('\n')) {
      // Splitting a file that ends in a line break leaves an empty last piece.
      if (line.isEmpty()) continue;
      const QList<QByteArray> parts = line.split('\t');
      // Takes everything after the second tab, so further tabs stay in the text. For locale "ja"
      // and key "ko", the text starts at 2 + 2 + 2 = 6. Each row needs at least two tabs.
      rows.append({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]),
                   QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2))});
    }
  }
  return rows;
}

const QStringList kLocales = {QStringLiteral("ja"),    QStringLiteral("ko"),
                              QStringLiteral("ru"),    QStringLiteral("vi"),
                              QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
// Visible markers for the arguments, so a placeholder that is lost or in another place changes the
// compared text.
const QStringList kProbe = {QStringLiteral("<A>"), QStringLiteral("<B>")};

TEST(LocaleTables, EveryFixedRowIsStoredExactly) {
  MessageCatalogue catalogue;
  const QList<Row> rows = quotedRows();
  // Without this, empty row files would let the loop pass with nothing checked.
  ASSERT_GT(rows.size(), 400);
  for (const Row& row : rows) {
    const MessageLookup* table = catalogue.findMessagesForLocale(row.locale);
    ASSERT_NE(table, nullptr) << row.locale.toStdString();
    const Message* message = table->messageFor(row.key);
    ASSERT_NE(message, nullptr) << row.locale.toStdString() << " " << row.key.toStdString();
    // The fixed text goes through the table's parser too, so escapes and placeholders are read
    // alike on both sides.
    EXPECT_EQ(message->apply(kProbe), parseMessageText(row.text).apply(kProbe))
        << row.locale.toStdString() << " " << row.key.toStdString();
  }
}

TEST(LocaleTables, NoTableKeepsEnglishWhereItsLocaleAsksForATranslation) {
  MessageCatalogue catalogue;
  const MessageLookup* english = catalogue.findMessagesForLocale(QStringLiteral("en"));
  ASSERT_NE(english, nullptr);
  QSet<QString> fixedAsEnglish;
  // Entries look like "zh_CN/tun", so a row fixed for one locale excuses no other.
  for (const Row& row : quotedRows()) fixedAsEnglish.insert(row.locale + u'/' + row.key);
  // The Chinese tables keep these technical terms in Latin letters.
  const QStringList latinTerms = {QStringLiteral("action_tun"), QStringLiteral("tun"),
                                  QStringLiteral("fallback"), QStringLiteral("url")};

  QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/app/l10n/tables/en.tsv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList keys;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty() && !line.startsWith('#'))
      keys.append(QString::fromUtf8(line.left(line.indexOf('\t'))));
  // Guards the key list read from the source file; the tables below must have the same size.
  ASSERT_EQ(keys.size(), 1015);

  for (const QString& locale : kLocales) {
    const MessageLookup* table = catalogue.findMessagesForLocale(locale);
    ASSERT_NE(table, nullptr) << locale.toStdString();
    EXPECT_EQ(table->size(), 1015);
    for (const QString& key : keys) {
      // The result is dereferenced directly, so each locale's table has to hold every English key.
      const QString text = table->messageFor(key)->apply(kProbe);
      if (text != english->messageFor(key)->apply(kProbe)) continue;
      // The terms excuse only locales that begin with "zh": a Japanese "url" equal to the English
      // one needs a fixed row of its own.
      const bool allowed = fixedAsEnglish.contains(locale + u'/' + key) ||
                           (locale.startsWith(QLatin1String("zh")) && latinTerms.contains(key));
      EXPECT_TRUE(allowed) << locale.toStdString() << " keeps the English text of "
                           << key.toStdString();
    }
  }
}

}  // namespace
