#pragma once

#include <QList>
#include <QString>

#include "base/record.h"

// A piece of text that is either plain or one emoji sequence (drawn in the emoji font).
struct EmojiRun {
  QString text;
  bool emoji = false;

  QUORVANE_RECORD(EmojiRun, text, emoji)
};

// Splits text into plain runs and emoji runs, each emoji the longest sequence known at its place;
// empty plain runs are left out.
QList<EmojiRun> emojiRuns(const QString& text);
