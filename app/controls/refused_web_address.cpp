/*
 * Compares the lower-cased scheme alone, so nothing else in the address affects the answer.
 */
#include "controls/refused_web_address.h"

#include <QUrl>

bool isRefusedWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("javascript");
}
