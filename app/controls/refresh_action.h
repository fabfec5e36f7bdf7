#pragma once

#include <QWidget>

class CircularProgress;
class QToolButton;

// A title bar's Refresh action: a refresh button (object name "refresh", tooltip "Refresh") that
// gives way to a small busy circle, taking no taps, while a refresh runs.
class RefreshAction : public QWidget {
  Q_OBJECT

 public:
  explicit RefreshAction(QWidget* parent = nullptr);

  void setRefreshing(bool refreshing);
  bool isRefreshing() const { return refreshing_; }

 signals:
  void triggered();

 private:
  QToolButton* button_;
  CircularProgress* ring_;
  bool refreshing_ = false;
};
