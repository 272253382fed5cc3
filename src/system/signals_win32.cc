// Windows has none of the POSIX signals these handle: the console's own
// Ctrl handler gives the console back (console_win32.cc).
#include "system/signals.h"

namespace signals {

void on_ending(void (*)()) {}
void on_stop(void (*)(), void (*)()) {}
HoldJobControl::HoldJobControl() = default;
HoldJobControl::~HoldJobControl() = default;
QuietFileSizeLimit::QuietFileSizeLimit() = default;
QuietFileSizeLimit::~QuietFileSizeLimit() = default;

}  // namespace signals
