/*
 * Runs the build's message generator as a separate process on the English table and one altered
 * copy, then judges it by exit code and error output. The copies are made in memory by replacing
 * or appending rows, and each run writes to its own temporary directory, so the source tree stays
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "test_support.h"

using namespace Qt::StringLiterals;

namespace {

struct GeneratorRun {
  int exitCode = -1;
  QString errors;
};

QByteArray englishTable() {
  QFile file(sourcePath(u"app/l10n/tables/en.tsv"_s));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Runs the build's generator on the English table and one checked copy.
GeneratorRun runGenerator(const QByteArray& checkedCopy) {
  // The directory is deleted on return together with the generated files; only the exit code and
  // the errors outlive the run.
  QTemporaryDir dir;
  const QString copy = dir.filePath(u"ja.tsv"_s);
  QFile file(copy);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(checkedCopy);
  // Closing writes out buffered bytes, so the generator reads the complete copy.
  file.close();
  QProcess generator;
  generator.start(
      QStringLiteral(QUORVANE_PYTHON),
      {sourcePath(u"app/l10n/generate_app_messages.py"_s), sourcePath(u"app/l10n/tables/en.tsv"_s),
       dir.filePath(u"out/app_messages.h"_s), dir.filePath(u"out/app_messages.cpp"_s), copy});
  EXPECT_TRUE(generator.waitForFinished(60000));
  return {generator.exitCode(), QString::fromUtf8(generator.readAllStandardError())};
}

// Searches for line break, key and tab together, so "tip" does not match within "emptyTip". The
// key must therefore exist below the first line. The old row goes with its line break, so the new
// one brings its own, and an empty line deletes the row.
QByteArray replaceLine(QByteArray table, const QByteArray& key, const QByteArray& line) {
  const qsizetype start = table.indexOf("\n" + key + "\t") + 1;
  const qsizetype end = table.indexOf('\n', start) + 1;
  return table.replace(start, end - start, line);
}

}  // namespace

TEST(Generator, AcceptsACompleteCopy) {
  const GeneratorRun run = runGenerator(englishTable());
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(Generator, FailsOnABrokenCopyNamingTheKey) {
  const QByteArray english = englishTable();
  // Each copy breaks one rule. For ko, the three letters U+1112, U+1161 and U+11AB would compose
  // to the single U+D55C in NFC.
  const std::pair<QByteArray, QString> cases[] = {
      {replaceLine(english, "cancel", ""), u"cancel: missing key"_s},
      {english + "brandNewKey\tNew\n", u"brandNewKey: extra key"_s},
      {replaceLine(english, "daysAgo", "daysAgo\tsome days ago\n"),
       u"daysAgo: takes 0 arguments, the English message 1"_s},
      {replaceLine(english, "retryWithCount", "retryWithCount\tRetry {0}\n"),
       u"retryWithCount: takes 1 arguments, the English message 2"_s},
      {replaceLine(english, "about", "about\tx\nabout\ty\n"), u"about: duplicate key"_s},
      {replaceLine(english, "tip", "tip\t\n"), u"tip: empty text"_s},
      {replaceLine(english, "ko", "ko\t\u1112\u1161\u11ab\n"), u"ko: text is not in NFC"_s},
  };
  for (const auto& [copy, expected] : cases) {
    const GeneratorRun run = runGenerator(copy);
    EXPECT_EQ(run.exitCode, 1) << expected.toStdString();
    EXPECT_TRUE(run.errors.contains(expected)) << run.errors.toStdString();
  }
}
