#pragma once

#include <QString>
#include <exception>
#include <string>

// A panel operation's failure as the ready-to-show text.
class PanelError : public std::exception {
 public:
  explicit PanelError(QString text) : text(std::move(text)), what_(this->text.toStdString()) {}

  QString text;
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};
