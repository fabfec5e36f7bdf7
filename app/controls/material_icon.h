#pragma once

#include <QColor>
#include <QIcon>

// Icons drawn from the Material Design icon font by code point.
class MaterialIcon {
 public:
  static constexpr char32_t arrowBack = 0xE5C4;
  static constexpr char32_t autoAwesome = 0xE65F;
  static constexpr char32_t brokenImage = 0xE3AD;
  static constexpr char32_t check = 0xE5CA;
  static constexpr char32_t close = 0xE5CD;
  static constexpr char32_t contentCopy = 0xE14D;
  static constexpr char32_t deleteSweep = 0xE16C;
  static constexpr char32_t description = 0xE873;
  static constexpr char32_t expandMore = 0xE5CF;
  static constexpr char32_t folder = 0xE2C7;
  static constexpr char32_t home = 0xE88A;
  static constexpr char32_t lock = 0xE897;
  static constexpr char32_t moreHoriz = 0xE5D3;
  static constexpr char32_t person = 0xE7FD;
  static constexpr char32_t restore = 0xE8BA;
  static constexpr char32_t redeem = 0xE8F6;
  static constexpr char32_t search = 0xE8B6;
  static constexpr char32_t shoppingCart = 0xE8CC;
  static constexpr char32_t swapHoriz = 0xE8D5;
  static constexpr char32_t visibility = 0xE8F4;
  static constexpr char32_t visibilityOff = 0xE8F5;

  static QIcon icon(char32_t codePoint, const QColor& color, int size = 24);
};
