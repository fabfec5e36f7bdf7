#pragma once

#include "pages/store/tile_button.h"

// One payment method on the order payment page: the payment icon, the method's name in bold with
// its handling-fee line below when it has one, and a check mark when chosen. The chosen tile has
// a primary border and fill, the others a faint outline.
class PaymentMethodTile : public TileButton {
  Q_OBJECT

 public:
  struct Face {
    QString name;
    QString feeLine;
    bool selected = false;
  };

  explicit PaymentMethodTile(const Face& face, QWidget* parent = nullptr);
};
