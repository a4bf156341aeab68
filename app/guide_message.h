// The prompt of the message bar: what the current tool asks the user to do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest prompt in bytes (the message bar's buffer holds one more for
// the terminating zero).
inline constexpr std::size_t kGuideMessageMax = 127;

// The first bytes of a CP932 text that fit in `maxBytes`, never ending in
// the first half of a two-byte character.
std::string CutCp932(std::string_view text, std::size_t maxBytes);

// Shows a prompt (CP932) in the message bar: clears the alert flag, keeps at
// most 127 bytes and repaints at once. Nothing while there is no main frame.
void SetGuideMessage(std::string_view text);

// The prompt the message bar shows (empty while there is no main frame).
std::string GuideMessage();
