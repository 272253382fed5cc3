/*
 * Tests `tree_path`, which joins a data root with a path inside the tree, and `is_end_line`, which
 * recognizes the word that ends typing.
 */
#include "study/content.h"

#include <gtest/gtest.h>

namespace {

// An empty or "." root leaves the relative path alone, and a trailing "/" is not doubled. On
// Windows, a root written with backslashes only turns every "/" of the relative part into a
// backslash. A root that mixes both kinds just gets "/".
TEST(TreePath, APathInsideATreeHasOneKindOfSeparator) {
  struct Case {
    const char* root;
    const char* relative;
    const char* posix;
    const char* windows;
  };
  const Case cases[] = {
      {"", "home/staty.txt", "home/staty.txt", "home/staty.txt"},
      {".", "home/staty.txt", "home/staty.txt", "home/staty.txt"},
      {"data", "home/staty.txt", "data/home/staty.txt", "data/home/staty.txt"},
      {"data/", "home/staty.txt", "data/home/staty.txt", "data/home/staty.txt"},
      {"/usr/share/algorytmy", "home", "/usr/share/algorytmy/home", "/usr/share/algorytmy/home"},
      // A folder named with a backslash on POSIX; Windows' own separator there.
      {"C:\\Program Files\\algorytmy", "home/staty.txt",
       "C:\\Program Files\\algorytmy/home/staty.txt",
       "C:\\Program Files\\algorytmy\\home\\staty.txt"},
      {"C:\\klasa\\", "home/staty.txt", "C:\\klasa\\/home/staty.txt", "C:\\klasa\\home\\staty.txt"},
      // Both kinds given: left as the user wrote it, "/" added.
      {"C:\\klasa/7b", "home", "C:\\klasa/7b/home", "C:\\klasa/7b/home"},
  };
#ifdef _WIN32
  // The expected column is picked at compile time for the platform built.
  const bool windows = true;
#else
  const bool windows = false;
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    EXPECT_EQ(tree_path(c.root, c.relative), windows ? c.windows : c.posix);
  }
}

// No trimming, case folding or stripping of "\r": only the exact lower-case word counts.
TEST(EndWord, OnlyTheWordAloneEndsTheTyping) {
  EXPECT_TRUE(is_end_line("koniec"));
  for (const char* line : {"KONIEC", "koniec ", " koniec", "koniec\r", "", "konie"}) {
    EXPECT_FALSE(is_end_line(line)) << line;
  }
}

}  // namespace
