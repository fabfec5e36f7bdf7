#pragma once

// Material icon code points of the settings rows.
namespace settings_icons {

inline constexpr char32_t network = 0xE80B;     // public
inline constexpr char32_t dns = 0xE875;         // dns
inline constexpr char32_t rules = 0xF1C2;       // rule
inline constexpr char32_t script = 0xE86F;      // code
inline constexpr char32_t language = 0xE894;    // language
inline constexpr char32_t ua = 0xE30A;          // computer
inline constexpr char32_t timer = 0xE425;       // timer
inline constexpr char32_t link = 0xE157;        // link
inline constexpr char32_t port = 0xE8B8;        // settings
inline constexpr char32_t hosts = 0xE3EB;       // view_list... (hosts)
inline constexpr char32_t ipv6 = 0xE8F1;        // view_agenda
inline constexpr char32_t lan = 0xEB2F;         // lan
inline constexpr char32_t speed = 0xE9E4;       // speed
inline constexpr char32_t dnsAppend = 0xE875;   // dns
inline constexpr char32_t process = 0xE8B6;     // search
inline constexpr char32_t concurrent = 0xE8D4;  // swap_calls... (compare_arrows)
inline constexpr char32_t memory = 0xE322;      // memory
inline constexpr char32_t themeMode = 0xE3AB;   // brightness_6
inline constexpr char32_t auto_ = 0xE1AB;       // brightness_auto
inline constexpr char32_t light = 0xE518;       // light_mode
inline constexpr char32_t dark = 0xE51C;        // dark_mode
inline constexpr char32_t palette = 0xE40A;     // palette
inline constexpr char32_t contrast = 0xEB37;    // contrast
inline constexpr char32_t textFields = 0xE262;  // text_fields
inline constexpr char32_t add = 0xE145;         // add
inline constexpr char32_t remove = 0xE872;      // delete

}  // namespace settings_icons
