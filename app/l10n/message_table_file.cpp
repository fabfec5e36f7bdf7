/*
 * Reads a locale's table file and turns each text into message pieces. The file is decoded as a
 * whole, then taken line by line, and each text is parsed in one pass. The first error ends the
 * read with a MessageTableError, so no partial table is returned.
 */
#include "l10n/message_table_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const QString& text) { throw MessageTableError(text.toStdString()); }

// Sorting allows a translation to reorder its arguments: "{1} of {0}" passes. "{0} {2}" and "{0}
// {0}" both fail at index 1, where the values are 2 and 0.
void checkPositions(const QList<Message::Piece>& pieces) {
  QList<int> positions;
  for (const Message::Piece& piece : pieces) {
    if (const int* position = std::get_if<int>(&piece)) positions << *position;
  }
  std::sort(positions.begin(), positions.end());
  for (int i = 0; i < positions.size(); ++i) {
    if (positions[i] != i) fail(u"argument positions must be {0} to {n-1}, each once"_s);
  }
}

}  // namespace

Message parseMessageText(const QString& text) {
  static const QRegularExpression placeholder(u"\\{([0-9]+)\\}"_s);
  QList<Message::Piece> pieces;
  QString literal;
  // Closes the literal collected so far. Empty ones are not stored, so "{0}{1}" gives two position
  // pieces and nothing between them.
  const auto endLiteral = [&] {
    if (!literal.isEmpty()) pieces << literal;
    literal.clear();
  };
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c == u'\\') {
      // A backslash at the very end gives a null character, which matches no escape and is
      // reported instead of reading past the text.
      const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
      if (next == u'n') {
        literal += u'\n';
      } else if (next == u't') {
        literal += u'\t';
      } else if (next == u'\\' || next == u'{' || next == u'}') {
        literal += next;
      } else {
        fail(u"unknown escape "_s + text.mid(i, 2));
      }
      i += 2;
    } else if (c == u'{') {
      // The match must begin at this brace; without the anchor, a later "{0}" would hide a stray
      // "{" before it.
      const auto match = placeholder.match(text, i, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
      if (!match.hasMatch()) fail(u"unescaped '{'"_s);
      endLiteral();
      pieces << match.captured(1).toInt();
      i = match.capturedEnd();
    } else if (c == u'}') {
      fail(u"unescaped '}'"_s);
    } else if (c == u'\t') {
      fail(u"unescaped tab"_s);
    } else {
      literal += c;
      ++i;
    }
  }
  endLiteral();
  checkPositions(pieces);
  return Message(pieces);
}

QList<MessageEntry> readMessageTable(const QString& path) {
  static const QRegularExpression keyPattern(u"^[A-Za-z0-9_]+$"_s);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(path + u": "_s + file.errorString());
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() converts only when assigned to the QString, so hasError() has to be read after this
  // line. Being stateless, the decoder reports a sequence cut off at the end as an error.
  const QString content = decoder.decode(file.readAll());
  if (decoder.hasError()) fail(path + u": not UTF-8"_s);

  QList<MessageEntry> entries;
  QSet<QString> keys;
  const QStringList lines = content.split(u'\n');
  // Numbers start at 1 and count skipped lines too, so an error names the line as an editor shows
  // it.
  for (qsizetype number = 1; number <= lines.size(); ++number) {
    QString line = lines[number - 1];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    // Without a tab the index is -1 and left() returns the whole line, which then appears in the
    // error below.
    const QString key = line.left(tab);
    const QString where = u"%1:%2: %3: "_s.arg(path).arg(number).arg(key);
    if (tab < 0 || !keyPattern.match(key).hasMatch()) {
      fail(where + u"expected a key, a tab and a text"_s);
    }
    if (keys.contains(key)) fail(where + u"duplicate key"_s);
    // The text starts after the first tab; a further raw tab in it is refused by parseMessageText
    // and has to be written as an escape.
    const QString text = line.mid(tab + 1);
    if (text.isEmpty()) fail(where + u"empty text"_s);
    try {
      entries.append({key, parseMessageText(text)});
    } catch (const MessageTableError& error) {
      // The parser does not know where its text came from, so the error is thrown again with path,
      // line and key in front.
      fail(where + QString::fromStdString(error.what()));
    }
    keys.insert(key);
  }
  return entries;
}
