/*
 * Tests the topic menu. A digit opens that topic's list screen, 0 on the list returns to the menu,
 * an out-of-range digit rings the bell and redraws, and 0 on the menu leaves. The globals `s1` and
 * `s2` keep the folder and list-file path of the last topic opened.
 */
#include "screens/zaczynajmy.h"

#include <gtest/gtest.h>

#include <string>

#include "screens_fixture.h"
#include "study/content.h"
#include "study/globals.h"
#include "support/scripted_console.h"
#include "support/temp_tree.h"

namespace {

using namespace screens_fixture;
using testing_support::ScriptedConsole;
using testing_support::TempTree;

TEST(TopicMenu, EachTopicOpensItsListWithItsTitleAndIndex) {
  TempTree tree;
  // Topic 5's list marks its first algorithm: only row 5 of the table.
  std::string title5(kTopicTitles[5]);
  tree.write("algorithm/" + title5 + "/list.txt", "1\nODLEGLOSC\n");
  tree.write("home/staty.txt", "2\n2\n2\n2\n2\n1 2\n");
  // "6070": topic 6 (index 5), back, 7 rejected with a bell, then leave.
  ScriptedConsole console("6070");
  zaczynajmy();
  EXPECT_EQ(console.output(), kTopicMenu + list_screen(title5, "  [1]  [#]  ODLEGLOSC\n") +
                                  kTopicMenu + kBell + kTopicMenu);
  EXPECT_EQ(s1, "algorithm/" + title5);
  EXPECT_EQ(s2, "algorithm/" + title5 + "/list.txt");
}

TEST(TopicMenu, TopicOneIsIndexZero) {
  TempTree tree;
  write_small_tree(tree);
  ScriptedConsole console("10");
  zaczynajmy();
  EXPECT_EQ(s1, kTopic0Dir);
  // Row 0's second mark comes from the fixture; the title keeps its trailing blank.
  EXPECT_NE(console.output().find("  [2]  [#]  NWW \n"), std::string::npos);
}

}  // namespace
