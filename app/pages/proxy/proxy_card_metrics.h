#pragma once

#include <QFont>
#include <QRect>

#include "model/proxy_card_type.h"

// The text styles of a proxy card and their line heights, from the page's font (which follows
// the text scale), and where the card's parts lie.
struct ProxyCardMetrics {
  QFont bodyMedium;
  QFont bodySmall;
  QFont labelSmall;
  int bodyMediumHeight = 0;
  int bodySmallHeight = 0;
  int labelSmallHeight = 0;

  static ProxyCardMetrics of(const QFont& base);

  // The cell height of the grid for the card type.
  int cardHeight(ProxyCardType type) const;
};

// The parts of one card drawn in rect.
struct ProxyCardLayout {
  QRect name;
  // expand: the description; shrink and min: the proxy's type.
  QRect detail;
  QRect delay;
  // The fixed-proxy marker over the top-right corner.
  QRect marker;

  static ProxyCardLayout of(const QRect& card, const ProxyCardMetrics& metrics, ProxyCardType type);
};
