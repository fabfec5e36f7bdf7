#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

#include "controls/icon_table.h"

#define QUORVANE_CONTROL_ICONS(X) \
  X(add, 0xE145)                  \
  X(arrowBack, 0xE5C4)            \
  X(autoAwesome, 0xE65F)          \
  X(brokenImage, 0xE3AD)          \
  X(check, 0xE5CA)                \
  X(close, 0xE5CD)                \
  X(contentCopy, 0xE14D)          \
  X(deleteSweep, 0xE16C)          \
  X(description, 0xE873)          \
  X(errorOutline, 0xE001)         \
  X(expandLess, 0xE5CE)           \
  X(expandMore, 0xE5CF)           \
  X(folder, 0xE2C7)               \
  X(home, 0xE88A)                 \
  X(lock, 0xE897)                 \
  X(moreHoriz, 0xE5D3)            \
  X(person, 0xE7FD)               \
  X(redeem, 0xE8F6)               \
  X(refresh, 0xE5D5)              \
  X(restore, 0xE8BA)              \
  X(search, 0xE8B6)               \
  X(settings, 0xE8B8)             \
  X(shoppingCart, 0xE8CC)         \
  X(swapHoriz, 0xE8D5)            \
  X(visibility, 0xE8F4)           \
  X(visibilityOff, 0xE8F5)

// Icons drawn from the Material Design icon font by code point.
class MaterialIcon {
 public:
  QUORVANE_CONTROL_ICONS(QUORVANE_ICON_MEMBER)
  static constexpr IconEntry table[] = {QUORVANE_CONTROL_ICONS(QUORVANE_ICON_ENTRY)};

  // The icon font's family.
  static const QString family;

  static QIcon icon(char32_t codePoint, const QColor& color, int size = 24);
  // The glyph drawn once, for painting and labels. An icon's pixmap() would go into the
  // application's pixmap cache under a key of that icon alone, an entry per call never found again.
  static QPixmap pixmap(char32_t codePoint, const QColor& color, int size = 24);

  // The icon of a bar's icon button: in the theme's 8 px padding it fills the 40 px round
  // button, whose radius a smaller button could not hold.
  static constexpr QSize barButtonIconSize{24, 24};
};
