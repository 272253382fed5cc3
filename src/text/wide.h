// UTF-8 and the UTF-16 of Windows' wide calls, for the Windows units only
// (defined in file_name_win32.cc). A byte that is not UTF-8, and an
// unpaired surrogate, become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::wstring wide_of(std::string_view utf8);
std::string utf8_of(std::wstring_view wide);

}  // namespace text
