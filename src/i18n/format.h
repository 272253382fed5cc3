// The values of a message put into its text, where the text (the English or
// its translation) places them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace i18n {

// `pattern` with "%s" replaced by the next argument in order, "%1$s",
// "%2$s" ... by the argument of that number (so a translation can reorder
// them) and "%%" by "%". A number is passed as text (std::to_string).
// Any other "%", and a placeholder whose argument is missing, is written as
// it stands; no argument is read beyond `args`.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace i18n
