#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class GrowingTextField;
class QLabel;
class QLineEdit;

// A labelled text field with an optional prefix inside it, an optional suffix after it and the
// check's message below it. A one-line field is a line edit; more lines make a field that grows
// as its text wraps.
class FormField : public QWidget {
  Q_OBJECT

 public:
  struct Settings {
    QString label;
    QString hint;
    std::optional<QString> suffix;
    int maxLines = 1;
    bool submitOnEnter = true;
    // Drawn at the start of the field, before the text (a currency symbol).
    std::optional<QString> prefix = std::nullopt;
  };

  FormField(const Settings& settings, const QString& text, QWidget* parent = nullptr);

  QString text() const;
  // The editing widget: the line edit or the growing field.
  QWidget* input() const;
  void showError(const std::optional<QString>& message);

 signals:
  void edited(const QString& text);
  void submitted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLine(const Settings& settings, const QString& text);
  void buildLines(const Settings& settings, const QString& text);
  void placePrefix();

  QLineEdit* line_ = nullptr;
  GrowingTextField* lines_ = nullptr;
  QLabel* prefix_ = nullptr;
  QLabel* error_;
};
