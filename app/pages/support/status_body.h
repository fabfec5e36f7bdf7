#pragma once

#include <QStackedWidget>

#include "controls/ui_text.h"

class QLabel;

// A page body that shows one of: a progress indicator, an error with Retry, an empty text, or
// the content.
class StatusBody : public QStackedWidget {
  Q_OBJECT

 public:
  StatusBody(QWidget* content, UiText emptyText, QWidget* parent = nullptr);

  void showLoading();
  void showError(const QString& text);
  void showEmpty();
  void showContent();

 signals:
  void retry();

 private:
  QLabel* error_;
  QWidget* content_;
};
