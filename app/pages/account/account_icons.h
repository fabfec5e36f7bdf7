#pragma once

// Code points of the Material Design icon font used by the sign-in and password pages.
namespace account_icons {
constexpr char32_t arrowForward = 0xE5C8;
constexpr char32_t brightnessAuto = 0xE1AB;
constexpr char32_t cloudOff = 0xE2C1;
constexpr char32_t colorLens = 0xE3B7;
constexpr char32_t contrast = 0xEB37;
constexpr char32_t darkMode = 0xE51C;
constexpr char32_t email = 0xE0BE;
constexpr char32_t errorOutline = 0xE001;
constexpr char32_t info = 0xE88E;
constexpr char32_t language = 0xE894;
constexpr char32_t lightMode = 0xE518;
constexpr char32_t lockReset = 0xEADE;
constexpr char32_t palette = 0xE40A;
constexpr char32_t personAdd = 0xE7FE;
constexpr char32_t refresh = 0xE5D5;
constexpr char32_t shield = 0xE9E0;
constexpr char32_t style = 0xE41D;
constexpr char32_t supportAgent = 0xF0E2;
constexpr char32_t themeMode = 0xE3AB;
constexpr char32_t vpnKey = 0xE0DA;
constexpr char32_t wifiOff = 0xE648;
}  // namespace account_icons
