/*
 * Sorts one navigation request: the refused-address check comes first, then the lower-cased
 * scheme, then how the request arose.
 */
#include "pages/store/payment_navigation.h"

#include <QUrl>

#include "controls/refused_web_address.h"

PaymentNavigation paymentNavigationFor(const QUrl& url, bool linkClicked, bool isMainFrame) {
  if (isRefusedWebAddress(url)) return PaymentNavigation::refuse;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
      scheme == QLatin1String("about"))
    return PaymentNavigation::load;
  // A redirect or a subframe's link to another scheme is refused too.
  return isMainFrame && linkClicked ? PaymentNavigation::openOutside : PaymentNavigation::refuse;
}
