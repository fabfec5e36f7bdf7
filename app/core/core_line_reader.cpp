#include "core/core_line_reader.h"

#include <algorithm>

QList<QByteArrayList> CoreLineReader::feed(const QByteArray& chunk) {
  QList<QByteArrayList> lines;
  qsizetype begin = 0;
  while (begin < chunk.size()) {
    const char* data = chunk.constData();
    const char* lineBreak = std::find_if(data + begin, data + chunk.size(),
                                         [](char c) { return c == '\n' || c == '\r'; });
    const qsizetype end = lineBreak - data;
    // A chunk that is all one piece is kept as it is: shared, not copied.
    if (end > begin)
      partial_.append(begin == 0 && end == chunk.size() ? chunk : chunk.sliced(begin, end - begin));
    if (end == chunk.size()) break;
    if (!partial_.isEmpty()) lines.append(std::exchange(partial_, {}));
    begin = end + 1;
  }
  return lines;
}
