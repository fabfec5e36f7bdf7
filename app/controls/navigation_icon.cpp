/*
 * Maps a page label to a glyph of the icon font with a plain switch.
 */
#include "controls/navigation_icon.h"

#include "controls/material_icon.h"

char32_t navigationIcon(PageLabel label) {
  switch (label) {
    case PageLabel::dashboard:
      return MaterialIcon::home;
    case PageLabel::proxies:
      return MaterialIcon::swapHoriz;
    case PageLabel::resources:
      return MaterialIcon::folder;
    case PageLabel::logs:
      return MaterialIcon::description;
    case PageLabel::plans:
      return MaterialIcon::shoppingCart;
    case PageLabel::more:
      return MaterialIcon::moreHoriz;
    case PageLabel::profile:
      return MaterialIcon::person;
  }
  // Reached only by a value outside the cases above, which falls back to the dashboard's glyph.
  return MaterialIcon::home;
}
