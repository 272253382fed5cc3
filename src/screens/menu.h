// The loop every menu screen runs: draw the screen, read a key, act on it,
// until the key is '0'.
#pragma once

#include <functional>

namespace screens {

// Runs a menu until the key '0': each round clears the screen, calls `draw`
// to write it, reads a key and hands any key but '0' to `choose`. A key that
// `choose` does not take (it returns false) rings the bell.
void menu(const std::function<void()>& draw, const std::function<bool(char)>& choose);

}  // namespace screens
