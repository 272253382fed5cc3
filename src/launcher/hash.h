// A stable name for some bytes: FNV-1a, 64 bits, as 16 hex digits. It
// tells versions and paths apart; it is no secret and no checksum against
// an attacker.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace launcher {

class Hash {
 public:
  // Adds `bytes` as one part: "ab" then "c" differs from "a" then "bc".
  Hash& add(std::string_view bytes) {
    for (char c : bytes) mix(static_cast<unsigned char>(c));
    mix(0xff);
    return *this;
  }
  std::string hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  void mix(unsigned char byte) {
    value_ ^= byte;
    value_ *= 1099511628211ull;
  }
  std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace launcher
