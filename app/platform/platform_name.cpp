/*
 * Picks the name at compile time; on other systems Qt supplies it.
 */
#include "platform/platform_name.h"

#include <QSysInfo>

QString platformName() {
#if defined(Q_OS_MACOS)
  return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
  return QStringLiteral("Linux");
#else
  return QSysInfo::productType();
#endif
}
