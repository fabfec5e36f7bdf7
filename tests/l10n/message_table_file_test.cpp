/*
 * Checks the reader of tab-separated message tables: what it accepts, how it undoes escapes and
 * fills argument positions, and how it reports a bad line. Each table is written to a temporary
 * directory and read back through the real file path.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "l10n/message_table_file.h"
#include "test_support.h"

using namespace Qt::StringLiterals;

namespace {

// The file is closed, and so flushed, when it goes out of scope on return, before the reader opens
// the path. The directory must outlive the reading, because its destructor deletes the table.
QString writeTable(const QTemporaryDir& dir, const QByteArray& content) {
  const QString path = dir.filePath(u"table.tsv"_s);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return path;
}

}  // namespace

TEST(MessageTableFile, ReadsEscapesPositionsAndEdgeBlanks) {
  QTemporaryDir dir;
  const auto entries =
      readMessageTable(writeTable(dir,
                                  "# comment\n\nago\t Ago\nbraces\t\\{x\\} \\\\ a\\tb\\nc\n"
                                  "retryWithCount\tRetry ({0}/{1})\nswapped\t{1} of {0}\r\n"));
  // The comment and the empty line yield no entry, which leaves four. The blank before Ago is part
  // of the text, while the carriage return of the last line is not.
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0].key, u"ago"_s);
  EXPECT_EQ(entries[0].message.apply(), u" Ago"_s);
  EXPECT_EQ(entries[1].message.apply(), u"{x} \\ a\tb\nc"_s);
  EXPECT_EQ(entries[2].message.argumentCount(), 2);
  EXPECT_EQ(entries[2].message.apply({u"1"_s, u"3"_s}), u"Retry (1/3)"_s);
  EXPECT_EQ(entries[3].message.apply({u"a"_s, u"b"_s}), u"b of a"_s);
}

TEST(MessageTableFile, RejectsMalformedLinesWithFileLineAndKey) {
  // The expected part is searched for inside the error text, so the path in front of it does not
  // matter. Line numbers count from 1.
  const std::pair<QByteArray, std::string> cases[] = {
      {"ok\tfine\nno tab here\n", ":2: no tab here: expected a key"},
      {"a\tone\na\ttwo\n", ":2: a: duplicate key"},
      {"empty\t\n", ":1: empty: empty text"},
      {"brace\tan { here\n", ":1: brace: unescaped '{'"},
      {"close\tan } here\n", ":1: close: unescaped '}'"},
      {"escape\t\\q\n", ":1: escape: unknown escape \\q"},
      {"gap\t{1} only\n", ":1: gap: argument positions"},
      {"twice\t{0} and {0}\n", ":1: twice: argument positions"},
      {"tab\ta\tb\n", ":1: tab: unescaped tab"},
      {"bad key\tx\n", "expected a key"},
  };
  for (const auto& [content, expected] : cases) {
    QTemporaryDir dir;
    try {
      readMessageTable(writeTable(dir, content));
      // Reached only if the reader did not throw, so a wrongly accepted table fails the test.
      ADD_FAILURE() << "accepted: " << content.toStdString();
    } catch (const MessageTableError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

TEST(MessageTableFile, MissingFileIsAnError) {
  EXPECT_THROW(readMessageTable(u"/nonexistent/en.tsv"_s), MessageTableError);
}
