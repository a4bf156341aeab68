// Key codes and modifier flags with the values of the Windows virtual keys,
// which the program's key handling and accelerator tables are written in.
#pragma once

namespace qv {

namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPrior = 0x21;  // Page Up
inline constexpr int kNext = 0x22;   // Page Down
inline constexpr int kEnd = 0x23;
inline constexpr int kHome = 0x24;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
inline constexpr int kF1 = 0x70;
inline constexpr int kF6 = 0x75;
inline constexpr int kAdd = 0x6B;       // the plus key
inline constexpr int kSubtract = 0x6D;  // the minus key
}  // namespace vk

// Modifiers held with a key.
inline constexpr unsigned kModShift = 0x1;
inline constexpr unsigned kModControl = 0x2;
inline constexpr unsigned kModAlt = 0x4;

// The key-state flags of mouse input (MK_*).
inline constexpr unsigned kMkLButton = 0x01;
inline constexpr unsigned kMkRButton = 0x02;
inline constexpr unsigned kMkShift = 0x04;
inline constexpr unsigned kMkControl = 0x08;
inline constexpr unsigned kMkMButton = 0x10;

// One entry of an accelerator table: the key with its modifiers sends the
// command.
struct Accelerator {
    int key = 0;
    unsigned modifiers = 0;
    int command = 0;
};

}  // namespace qv
