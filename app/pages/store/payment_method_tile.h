#pragma once

#include "pages/store/tile_button.h"

class WebPictureLoader;

// One payment method on the order payment page: the method's picture at 32 × 32 (the generic
// payment icon while it has none or it cannot be had), the method's name in bold with its
// handling-fee line below when it has one, and a check mark when chosen. The chosen tile has a
// primary border and fill, the others a faint outline.
class PaymentMethodTile : public TileButton {
  Q_OBJECT

 public:
  struct Face {
    QString name;
    QString feeLine;
    bool selected = false;
    // The picture's web address; empty for none.
    QString icon;
  };

  PaymentMethodTile(const Face& face, WebPictureLoader& pictures, QWidget* parent = nullptr);

  // Whether the method's own picture is shown.
  bool showsPicture() const;
};
