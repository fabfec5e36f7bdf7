#pragma once

#include <QWidget>

#include "pages/proxy/multi_tap_detector.h"

struct PageContext;
class VersionBadge;

// The app's version and description, and a manual update check. Holding the version badge and
// then tapping it six times turns developer mode on.
class AboutPage : public QWidget {
  Q_OBJECT

 public:
  AboutPage(PageContext& context, MultiTapDetector::Clock clock, QWidget* parent = nullptr);

  VersionBadge* badge() const { return badge_; }

 private:
  void enableDeveloperMode();

  PageContext& context_;
  VersionBadge* badge_;
};
