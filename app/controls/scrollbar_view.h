#pragma once

#include <QObject>

class QAbstractScrollArea;
class QTimer;

// A thin (6) rounded scrollbar on a scroll area that shows only while the area scrolls.
class ScrollbarView : public QObject {
  Q_OBJECT

 public:
  explicit ScrollbarView(QAbstractScrollArea& area);

  bool barShown() const;

 private:
  void reveal();
  void setShown(bool shown);

  QAbstractScrollArea& area_;
  QTimer* hideTimer_;
};
