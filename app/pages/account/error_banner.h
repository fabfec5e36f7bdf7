#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "controls/look.h"

class QLabel;
class QToolButton;

// The red box above a sign-in form: an icon, the text (wrapping) and, when given a details
// text, an information button that opens it.
class ErrorBanner : public QFrame {
  Q_OBJECT

 public:
  explicit ErrorBanner(QWidget* parent = nullptr);

  // Shows the text (none hides the banner) with the icon's code point.
  void showText(const std::optional<QString>& text, char32_t icon,
                const std::optional<QString>& details = std::nullopt);
  QString text() const;
  QToolButton* detailsButton() const { return details_; }

 signals:
  void detailsRequested(const QString& details);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showIcons(const Look& look);

  char32_t glyph_ = 0;
  QLabel* icon_;
  QLabel* text_;
  QToolButton* details_;
  QString detailsText_;
};
