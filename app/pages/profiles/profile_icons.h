#pragma once

// Material icon code points of the rules, scripts and chain proxy pages.
namespace profile_icons {

inline constexpr char32_t add = 0xE145;             // add
inline constexpr char32_t remove = 0xE872;          // delete
inline constexpr char32_t edit = 0xE3C9;            // edit
inline constexpr char32_t save = 0xE161;            // save
inline constexpr char32_t more = 0xE5D4;            // more_vert
inline constexpr char32_t search = 0xE8B6;          // search
inline constexpr char32_t undo = 0xE166;            // undo
inline constexpr char32_t redo = 0xE15A;            // redo
inline constexpr char32_t download = 0xE2C4;        // file_download
inline constexpr char32_t arrowUp = 0xE5D8;         // arrow_upward
inline constexpr char32_t arrowDown = 0xE5DB;       // arrow_downward
inline constexpr char32_t check = 0xE5CA;           // check
inline constexpr char32_t info = 0xE88E;            // info
inline constexpr char32_t link = 0xE157;            // link
inline constexpr char32_t linkOff = 0xE16F;         // link_off
inline constexpr char32_t chain = 0xE8D4;           // compare_arrows
inline constexpr char32_t playlistAdd = 0xE03B;     // playlist_add
inline constexpr char32_t playlistRemove = 0xEB80;  // playlist_remove
inline constexpr char32_t code = 0xE86F;            // code

}  // namespace profile_icons
