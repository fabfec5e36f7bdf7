/*
 * Builds a message's text from its pieces and counts its arguments.
 */
#include "l10n/message.h"

#include <algorithm>

Message::Message(QList<Piece> pieces) : pieces_(std::move(pieces)) {}

QString Message::apply(const QStringList& arguments) const {
  QString text;
  for (const Piece& piece : pieces_) {
    if (const auto* literal = std::get_if<QString>(&piece)) {
      text += *literal;
    } else {
      // value() gives an empty string for an index outside the list, so too few arguments cause no
      // failure.
      text += arguments.value(std::get<int>(piece));
    }
  }
  return text;
}

int Message::argumentCount() const {
  return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
    return std::holds_alternative<int>(piece);
  }));
}
