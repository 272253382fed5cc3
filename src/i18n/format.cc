#include "i18n/format.h"

namespace i18n {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t next = 0;  // the argument the next "%s" takes
  std::size_t i = 0;
  while (i < pattern.size()) {
    std::size_t percent = pattern.find('%', i);
    out.append(pattern.substr(i, percent - i));
    if (percent == std::string_view::npos) break;
    std::string_view rest = pattern.substr(percent + 1);
    if (rest.starts_with('%')) {
      out += '%';
      i = percent + 2;
    } else if (rest.starts_with('s')) {
      out.append(next < args.size() ? args.begin()[next] : "%s");
      ++next;
      i = percent + 2;
    } else {
      // "%N$s": N counts from 1. Its digits stop counting past the number
      // of arguments, so a long run of them cannot overflow.
      std::size_t digits = 0, number = 0;
      while (digits < rest.size() && is_digit(rest[digits])) {
        if (number <= args.size())
          number = number * 10 + static_cast<std::size_t>(rest[digits] - '0');
        ++digits;
      }
      if (digits > 0 && rest.substr(digits).starts_with("$s")) {
        std::size_t length = 1 + digits + 2;
        if (number >= 1 && number <= args.size()) {
          out.append(args.begin()[number - 1]);
        } else {
          out.append(pattern.substr(percent, length));
        }
        i = percent + length;
      } else {
        out += '%';
        i = percent + 1;
      }
    }
  }
  return out;
}

}  // namespace i18n
