#pragma once

#include <QImage>
#include <QWidget>

#include "controls/web_picture_loader.h"

class CircularProgress;

// One picture of the banner carousel, fetched over the web and drawn to fill its box; a faint box
// with a spinner while it loads and "Loading failed" when it fails (or is not a web address).
class BannerImage : public QWidget {
  Q_OBJECT

 public:
  enum class State { loading, shown, failed };

  BannerImage(const QString& address, int height, QWidget* parent = nullptr);

  State state() const { return state_; }
  // Clips the picture and its boxes to rounded corners.
  void setCornerRadius(int radius);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finish(QImage image);

  WebPictureLoader pictures_;
  CircularProgress* spinner_;
  QImage image_;
  int radius_ = 0;
  State state_ = State::loading;
};
