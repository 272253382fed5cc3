#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include "screens_fixture.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using namespace screens_fixture;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

TEST(MainMenu, ZeroEndsAtOnceWithStatusZero) {
  TempTree tree;
  ScriptedConsole console("0");
  EXPECT_EQ(main_menu(), 0);
  EXPECT_EQ(console.output(), kMainMenu);
}

TEST(MainMenu, KeysWithoutMeaningRingTheBellOnceEach) {
  TempTree tree;
  // Letters, blank, Enter, Escape, digits without a screen; an arrow key is
  // three keys.
  std::string keys =
      "a 4\r\n\x1b"
      "9\x1b[A";
  ScriptedConsole console(keys + "0");
  EXPECT_EQ(main_menu(), 0);
  std::string want = kMainMenu;
  for (std::size_t i = 0; i < keys.size(); ++i) want += kBell + kMainMenu;
  EXPECT_EQ(console.output(), want);
}

TEST(MainMenu, EndOfInputActsAsZero) {
  TempTree tree;
  ScriptedConsole console("");
  EXPECT_EQ(main_menu(), 0);
  EXPECT_EQ(console.output(), kMainMenu);
}

TEST(MainMenu, OpensTheTopicMenuAndDrawsItselfAgain) {
  TempTree tree;
  ScriptedConsole console("1x00");
  EXPECT_EQ(main_menu(), 0);
  EXPECT_EQ(console.output(), kMainMenu + kTopicMenu + kBell + kTopicMenu + kMainMenu);
  // Everything one key caused goes out in one piece, before the next read.
  EXPECT_EQ(console.writes(), 4);
}

}  // namespace
