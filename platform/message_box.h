// Message boxes and the warning beep, with the numbers of the Windows calls
// the program was written against. Texts are CP932 bytes.
//
// Tests install hooks instead of showing anything: the hook sees each box and
// gives the button the user would have pressed.
#pragma once

#include <functional>
#include <string>

#include "platform/cp932_literal.h"

namespace qv {

class MainWindow;

// Buttons (the low four bits of the type).
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
// Icons.
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;

// An operation given up because memory ran out.
inline constexpr auto& kOutOfMemoryMessage = "メモリが不足しています。"_cp932;

// Answers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows a modal message box over `owner` (the application's main window when
// null) and returns the answer. An empty caption shows the program's name.
int MessageBox(const std::string& textCp932, const std::string& captionCp932 = std::string(),
               unsigned type = kMbOk, MainWindow* owner = nullptr);

// The warning beep.
void MessageBeep(unsigned type = 0);

struct MessageBoxRequest {
    std::string text;     // CP932
    std::string caption;  // CP932
    unsigned type = 0;
};

// Replaces the box by `hook`, which returns the answer; an empty function
// shows boxes again. Returns the previous hook.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

using BeepHook = std::function<void(unsigned type)>;
BeepHook SetBeepHook(BeepHook hook);

}  // namespace qv
