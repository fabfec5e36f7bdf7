#pragma once

#include <QCoroTask>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "base/json.h"

class MarqueeText;

// The pill under the dashboard header that scrolls the newest panel notice; an empty box while
// it loads and when there is no notice. A tap opens the notice centre.
class NoticeBanner : public QWidget {
  Q_OBJECT

 public:
  NoticeBanner(std::function<QCoro::Task<Json>()> fetchNotices, std::function<void()> open,
               QWidget* parent = nullptr);

  bool loading() const { return loading_; }
  const QString& text() const;
  MarqueeText* marquee() const { return marquee_; }
  const QVariantAnimation& scroll() const { return scroll_; }
  // The scroll halts while the app is not in the foreground and runs on from where it stood.
  void handleAppStateChange(Qt::ApplicationState state);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCoro::Task<> load();
  void startMarquee();

  std::function<QCoro::Task<Json>()> fetchNotices_;
  std::function<void()> open_;
  MarqueeText* marquee_;
  QVariantAnimation scroll_;
  bool loading_ = true;
  bool started_ = false;
};
