#pragma once

#include <QString>
#include <QWidget>

#include "controls/ui_text.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

// The frame of the login, registration and reset screens: the background, and either the wide
// layout (brand pane 4 : form pane 6, above 600) or the narrow one (a heading over a card). The
// body (banner and form) moves between the two when the width crosses 600.
class AuthPageFrame : public QWidget {
  Q_OBJECT

 public:
  struct Texts {
    UiText brandTitle;
    UiText title;
    UiText subtitle;
    // The narrow layout's line above the card; the title and subtitle then go inside the card.
    UiText narrowHeading;
  };

  AuthPageFrame(const Texts& texts, QWidget* body, QWidget* parent = nullptr);

  bool isWide() const { return wide_; }
  // Widgets kept in the top corners over the content.
  void setCorners(QWidget* topLeft, QWidget* topRight);

 signals:
  void layoutChanged(bool wide);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildWide(const Texts& texts);
  QWidget* buildNarrow(const Texts& texts);
  void placeCorners();

  QWidget* body_;
  QStackedLayout* stack_;
  QWidget* wideRoot_;
  QWidget* narrowRoot_;
  QVBoxLayout* wideColumn_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* topLeft_ = nullptr;
  QWidget* topRight_ = nullptr;
  bool wide_ = false;
};
