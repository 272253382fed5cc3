#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include "screens/zaczynajmy.h"
#include "study/content.h"
#include "screens_fixture.h"
#include "study/globals.h"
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
  std::string keys = "a 4\r\n\x1b" "9\x1b[A";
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

TEST(TopicMenu, EachTopicOpensItsListWithItsTitleAndIndex) {
  TempTree tree;
  // Topic 5's list marks its first algorithm: only row 5 of the table.
  std::string title5(kTopicTitles[5]);
  tree.write("algorithm/" + title5 + "/list.txt", "1\nODLEGLOSC\n");
  tree.write("home/staty.txt", "2\n2\n2\n2\n2\n1 2\n");
  ScriptedConsole console("6070");
  zaczynajmy();
  EXPECT_EQ(console.output(),
            kTopicMenu + list_screen(title5, "  [1]  [#]  ODLEGLOSC\n") + kTopicMenu + kBell +
                kTopicMenu);
  EXPECT_EQ(s1, "algorithm/" + title5);
  EXPECT_EQ(s2, "algorithm/" + title5 + "/list.txt");
}

TEST(TopicMenu, TopicOneIsIndexZero) {
  TempTree tree;
  write_small_tree(tree);
  ScriptedConsole console("10");
  zaczynajmy();
  EXPECT_EQ(s1, kTopic0Dir);
  EXPECT_NE(console.output().find("  [2]  [#]  NWW \n"), std::string::npos);
}

}  // namespace
