/*
 * Splits text into runs by walking it once and asking a shared index of known emoji sequences for
 * the longest match at each position. The index is built from the emoji table on first use and
 * then reused. It holds views into the table, not copies, so the table's storage has to outlive
 * it.
 */
#include "controls/emoji_runs.h"

#include <QSet>
#include <QStringView>
#include <algorithm>

#include "controls/private/emoji_table.h"

namespace {

class EmojiIndex {
 public:
  EmojiIndex() {
    for (std::u16string_view sequence : emojiSequences()) {
      const QStringView view(sequence.data(), qsizetype(sequence.size()));
      sequences_.insert(view);
      firstUnits_.insert(view.front());
      longest_ = std::max(longest_, view.size());
    }
  }

  // The length of the longest sequence starting at from, or 0.
  qsizetype matchAt(QStringView text, qsizetype from) const {
    // A unit that begins no sequence is rejected by one lookup, before any substring is hashed.
    if (!firstUnits_.contains(text[from])) return 0;
    for (qsizetype length = std::min(longest_, text.size() - from); length > 0; --length) {
      if (sequences_.contains(text.mid(from, length))) return length;
    }
    return 0;
  }

 private:
  QSet<QStringView> sequences_;
  QSet<QChar> firstUnits_;
  qsizetype longest_ = 0;
};

const EmojiIndex& emojiIndex() {
  static const EmojiIndex index;
  return index;
}

}  // namespace

QList<EmojiRun> emojiRuns(const QString& text) {
  const EmojiIndex& index = emojiIndex();
  QList<EmojiRun> runs;
  // Start of the plain text not yet emitted. With a, a two-unit emoji and b, the runs are [0,1),
  // [1,3) and [3,4).
  qsizetype plainStart = 0;
  auto flushPlain = [&](qsizetype end) {
    if (end > plainStart) runs.append({text.mid(plainStart, end - plainStart), false});
  };
  for (qsizetype at = 0; at < text.size();) {
    const qsizetype length = index.matchAt(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    flushPlain(at);
    runs.append({text.mid(at, length), true});
    at += length;
    plainStart = at;
  }
  flushPlain(text.size());
  return runs;
}
