#pragma once

#include <QStackedWidget>

#include "controls/ui_text.h"

class QLabel;

// The body of a page that loads its content: a progress ring, an error (its icon, an optional
// heading, the text in the error colour and "Retry"), the empty view, or the content.
class StatusBody : public QStackedWidget {
  Q_OBJECT

 public:
  // The body takes both widgets over.
  StatusBody(QWidget* content, QWidget* emptyView, QWidget* parent = nullptr);

  // A heading above the error text; set once.
  void setErrorHeading(UiText heading);

  void showLoading();
  void showError(const QString& text);
  void showEmpty();
  void showContent();

 signals:
  void retry();

 private:
  QLabel* heading_;
  QLabel* error_;
  QWidget* empty_;
  QWidget* content_;
};
