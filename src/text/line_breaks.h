// The files' line break on every platform: text is written with "\r\n"
// (and read with "\r\n" or "\n", by TextInput). The file stream, the
// checker's repair and the launcher write through this one rule.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Appends `text` to `out` with each "\n" written as "\r\n"; every other
// byte, a "\r" already in front of a "\n" included, as it is.
void append_crlf(std::string& out, std::string_view text);

// `text` with each "\n" written as "\r\n".
std::string crlf(std::string_view text);

}  // namespace text
