#pragma once

#include <QStackedWidget>

class QLabel;

// A page body that shows one of: a progress indicator, an error with Retry, an empty text, or
// the content.
class StatusBody : public QStackedWidget {
  Q_OBJECT

 public:
  StatusBody(QWidget* content, const QString& emptyText, QWidget* parent = nullptr);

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
