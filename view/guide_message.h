// The prompt of the message bar: what the current tool asks the user to do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp932.h"

// The longest prompt in bytes (the message bar's buffer holds one more for
// the terminating zero).
inline constexpr std::size_t kGuideMessageMax = 127;

using qv::CutCp932;  // platform/cp932.h

// Shows a prompt (CP932) in the message bar: clears the alert flag, keeps at
// most 127 bytes and repaints at once. Nothing while no frame holds the view.
void SetGuideMessage(std::string_view text);

// The prompt the message bar shows (empty while no frame holds the view).
std::string GuideMessage();
