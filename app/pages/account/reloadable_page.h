#pragma once

#include <QCoroTask>
#include <QWidget>

// A page whose content the frame around it can load again (its Refresh action).
class ReloadablePage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual QCoro::Task<> reload() = 0;
};
