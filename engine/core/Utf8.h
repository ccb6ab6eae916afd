#pragma once
#include <string>
#include <string_view>

namespace engine {

// Code points of a UTF-8 text. Malformed bytes, overlong forms, surrogates and values past
// U+10FFFF each read as U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view text);
// True when the text holds none of those faults.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
