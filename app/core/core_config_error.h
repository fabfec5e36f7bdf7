#pragma once

#include <QException>
#include <QString>

// A failure of building or writing the core configuration, with its ready-to-show text. It is a
// QException so that it crosses from a background worker to the awaiting code unchanged.
class CoreConfigError : public QException {
 public:
  explicit CoreConfigError(QString text) : text_(std::move(text)), what_(text_.toStdString()) {}

  const QString& text() const { return text_; }
  const char* what() const noexcept override { return what_.c_str(); }
  void raise() const override { throw *this; }
  CoreConfigError* clone() const override { return new CoreConfigError(*this); }

 private:
  QString text_;
  std::string what_;
};
