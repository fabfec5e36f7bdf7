#pragma once

#include <QString>

#include "base/record.h"

// One banner entry of the remote configuration: a picture and the link it opens.
struct CarouselItem {
  QString carouselImages;
  QString carouselAddress;
  QUORVANE_RECORD(CarouselItem, (carouselImages, "Carouselimages"),
                  (carouselAddress, "Carouseladdress"))
  QUORVANE_RECORD_JSON(CarouselItem)
};
