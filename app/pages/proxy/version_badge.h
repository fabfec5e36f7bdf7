#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "pages/proxy/multi_tap_detector.h"

// The about page's version badge: "V" and the version on a rounded surface. Holding it arms the
// developer-mode gesture and taps count towards it.
class VersionBadge : public QWidget {
  Q_OBJECT

 public:
  VersionBadge(const QString& version, MultiTapDetector::Clock clock,
               std::function<void()> onMultiTap, QWidget* parent = nullptr);

  MultiTapDetector& detector() { return detector_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString text_;
  MultiTapDetector detector_;
  QTimer hold_;
  bool held_ = false;
};
