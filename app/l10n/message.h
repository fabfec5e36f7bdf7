#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// One message of a table: literal pieces and argument positions, joined in order. A plain
// message is a single literal piece and takes no argument.
class Message {
 public:
  using Piece = std::variant<QString, int>;

  explicit Message(QList<Piece> pieces);

  // The text with each position replaced by that argument; a position without an argument
  // stays empty.
  QString apply(const QStringList& arguments = {}) const;
  int argumentCount() const;

 private:
  QList<Piece> pieces_;
};
