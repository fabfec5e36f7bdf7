#pragma once

#include <QList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "controls/carousel_pager.h"
#include "panel/carousel_item.h"

class BannerImage;
class CarouselDots;

// The banner carousel of the remote configuration's items: one banner across the width, swiped
// or advanced by itself (see CarouselPager); a tap opens the banner's link.
class BannerCarousel : public QWidget {
  Q_OBJECT

 public:
  struct Services {
    // Shows why a link did not open.
    std::function<void(QString)> showError;
    // The clock the paging follows, in milliseconds.
    std::function<qint64()> now;
  };

  BannerCarousel(QList<CarouselItem> items, int screenWidth, Services services,
                 QWidget* parent = nullptr);

  // 180 on screens 400 or more wide, else 130.
  static int bannerHeightFor(int screenWidth);

  const CarouselPager& pager() const { return pager_; }
  CarouselDots* dots() const { return dots_; }
  // Moves to the page the pager gives for delta, animated over 800 ms.
  void moveBy(int delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void place();
  void armAdvance();
  void moved(int page);

  QList<CarouselItem> items_;
  Services services_;
  int bannerHeight_;
  CarouselPager pager_;
  QList<BannerImage*> banners_;
  CarouselDots* dots_ = nullptr;
  QTimer advance_;
  QVariantAnimation slide_;
  int target_ = 0;
  int direction_ = 0;
  double drag_ = 0;
  std::optional<double> pressX_;
};
