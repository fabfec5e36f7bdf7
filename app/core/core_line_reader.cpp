#include "core/core_line_reader.h"

#include <algorithm>

QList<QByteArray> CoreLineReader::feed(QByteArrayView chunk) {
  QList<QByteArray> lines;
  const char* begin = chunk.data();
  const char* end = begin + chunk.size();
  while (begin != end) {
    const char* lineBreak = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
    if (lineBreak == end) {
      partial_.append(begin, end - begin);
      break;
    }
    // The line's earlier chunks sit in partial_: move them rather than copy a large line.
    QByteArray line = std::move(partial_);
    partial_ = QByteArray();
    line.append(begin, lineBreak - begin);
    if (!line.isEmpty()) lines.append(std::move(line));
    begin = lineBreak + 1;
  }
  return lines;
}
