// Drawing protection: a drawing can be write-protected or protected by a
// password (set in the drawing-information dialog, stored as the protection
// byte of the drawing information). While it is, the document's add services
// refuse every new entity, and an editing tool refuses a whole edit before it
// changes anything, each with the mode's message.
#pragma once

#include <cstdint>

enum ProtectionMode : std::int16_t {
    kProtectionNone = 0,
    kProtectionWrite = 1,     // write-protected
    kProtectionPassword = 2,  // protected by a password
};

// "この図面は、書きこみ禁止状態になっています。"
inline constexpr char kWriteProtectedMessage[] =
    "\x82\xb1\x82\xcc\x90\x7d\x96\xca\x82\xcd\x81\x41\x8f\x91\x82\xab\x82\xb1\x82\xdd\x8b\xd6\x8e\x7e\x8f\xf3"
    "\x91\xd4\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
// "この図面は、パスワードによって保護されています。"
inline constexpr char kPasswordProtectedMessage[] =
    "\x82\xb1\x82\xcc\x90\x7d\x96\xca\x82\xcd\x81\x41\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68\x82\xc9\x82\xe6"
    "\x82\xc1\x82\xc4\x95\xdb\x8c\xec\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";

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
