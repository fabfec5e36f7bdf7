#pragma once

#include <QFrame>
#include <QSize>

class QScrollArea;
class RichContentView;
class QToolButton;

// A panel notice popped up over the dashboard: the title row, a divider and the rendered content
// in a scrolling body, with a floating close button that closes it.
class NoticePopupDialog : public QFrame {
  Q_OBJECT

 public:
  // The dialog is laid out for a window of the given size.
  NoticePopupDialog(const QString& title, const QString& content, QSize window,
                    QWidget* parent = nullptr);

  // At most 80 % of the window wide (never beyond 800) and 80 % of it high.
  static QSize maximumFor(QSize window);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize maximum_;
  QWidget* header_;
  QScrollArea* body_;
  RichContentView* view_;
  QToolButton* close_;
};
