#pragma once

// Code points of the Material Icons font used by the proxy client pages.
namespace proxyPageIcons {

inline constexpr char32_t measure = 0xE9E4;         // speed
inline constexpr char32_t fixedProxy = 0xE5CA;      // check
inline constexpr char32_t groupList = 0xE8EF;       // list
inline constexpr char32_t groupSheet = 0xE5D3;      // more_horiz
inline constexpr char32_t follow = 0xE5DB;          // arrow_downward
inline constexpr char32_t paused = 0xE034;          // pause
inline constexpr char32_t edit = 0xE3C9;            // edit
inline constexpr char32_t sync = 0xE627;            // sync
inline constexpr char32_t language = 0xE894;        // language
inline constexpr char32_t theme = 0xE40A;           // palette
inline constexpr char32_t basicConfig = 0xE8B8;     // settings
inline constexpr char32_t advancedConfig = 0xE429;  // tune
inline constexpr char32_t application = 0xE5C3;     // apps
inline constexpr char32_t developer = 0xE86F;       // code
inline constexpr char32_t about = 0xE88E;           // info
inline constexpr char32_t version = 0xE031;         // new_releases
inline constexpr char32_t update = 0xE923;          // system_update
inline constexpr char32_t chevron = 0xE5CC;         // chevron_right
inline constexpr char32_t close = 0xE5CD;           // close
inline constexpr char32_t search = 0xE8B6;          // search

}  // namespace proxyPageIcons
