#pragma once

#include <QString>
#include <stdexcept>

// A failure whose message is the ready-to-show text.
class TextError : public std::runtime_error {
 public:
  explicit TextError(const QString& text) : std::runtime_error(text.toStdString()), text(text) {}

  QString text;
};
