#pragma once

#include <QFrame>

#include "controls/look.h"
#include "controls/ui_text.h"

class QLabel;

// A rounded box tinted with a colour role, an icon in the matching text colour beside a wrapping
// text: the notes of the purchase and payment pages.
class NoticeBox : public QFrame {
  Q_OBJECT

 public:
  struct Tone {
    ColorRole fill;
    ColorRole text;
    int fillAlpha = 255;
  };

  NoticeBox(char32_t icon, Tone tone, QWidget* parent = nullptr);

  // The text of the moment (set again by the page's own render).
  void setText(const QString& text);
  // A text that follows the language; set once.
  void bindText(UiText text);
  QLabel* label() const { return text_; }

 private:
  QLabel* text_;
};
