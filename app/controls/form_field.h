#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class GrowingTextField;
class QLabel;

// A labelled text field with an optional suffix and the check's message below it.
class FormField : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    QString label;
    QString hint;
    std::optional<QString> suffix;
    int maxLines = 1;
    bool submitOnEnter = true;
  };

  FormField(const Settings& settings, const QString& text, QWidget* parent = nullptr);

  QString text() const;
  GrowingTextField* input() const { return input_; }
  void showError(const std::optional<QString>& message);

 signals:
  void edited(const QString& text);
  void submitted();

 private:
  GrowingTextField* input_;
  QLabel* error_;
};
