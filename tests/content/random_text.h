// Random texts for the content tests of the text and cipher algorithms.
#pragma once

#include <random>
#include <string>

namespace content_testing {

// A text of 0 to `max_length` characters drawn from `alphabet`.
inline std::string randomText(std::mt19937& gen, const std::string& alphabet, int max_length) {
  std::uniform_int_distribution<int> length(0, max_length);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length(gen), ' ');
  for (char& c : text) c = alphabet[pick(gen)];
  return text;
}

}  // namespace content_testing
