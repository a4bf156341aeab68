// Drawing protection: a drawing can be write-protected or protected by a
// password (set in the drawing-information dialog, stored as the protection
// byte of the drawing information). While it is, the document's add services
// refuse every new entity, and an editing tool refuses a whole edit before it
// changes anything, each with the mode's message.
#pragma once

#include <cstdint>

#include "platform/cp932_literal.h"

enum ProtectionMode : std::int16_t {
    kProtectionNone = 0,
    kProtectionWrite = 1,     // write-protected
    kProtectionPassword = 2,  // protected by a password
};

inline constexpr auto& kWriteProtectedMessage = "この図面は、書きこみ禁止状態になっています。"_cp932;
inline constexpr auto& kPasswordProtectedMessage = "この図面は、パスワードによって保護されています。"_cp932;

// True for the two protecting modes; any other value protects nothing.
constexpr bool IsProtectingMode(int mode) { return mode == kProtectionWrite || mode == kProtectionPassword; }

// The message (CP932) shown when a protected drawing refuses a change; null
// for a mode that protects nothing.
constexpr const char* ProtectionMessage(int mode)
{
    return mode == kProtectionWrite ? kWriteProtectedMessage
           : mode == kProtectionPassword ? kPasswordProtectedMessage
                                         : nullptr;
}
