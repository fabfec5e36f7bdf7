#pragma once

#include <QString>
#include <stdexcept>

// A failure of the app database with a ready-to-show text: the open failed, the database is
// closed, a stored row does not decode, or a row to be written fails the integrity check.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};
