// The rules for an information file (home/oprogramie.txt,
// home/oautorze.txt), as a pure function of its bytes.
#pragma once

#include <string>
#include <string_view>

#include "check/findings.h"

namespace check {

// An information file, whose screen shows exactly `shown_lines` lines.
// `path` is only the name the findings carry.
void check_information(const std::string& path, std::string_view bytes, int shown_lines,
                       Findings& findings);

}  // namespace check
