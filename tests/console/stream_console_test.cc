#include "console/stream_console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console.h"

namespace {

using testing_support::ScriptedConsole;

TEST(StreamConsole, KeysAndLinesInterleaveAsTheBytesCome) {
  ScriptedConsole c("1ab\r\n2cd\n\r3");
  std::string line;
  EXPECT_EQ(c.key(), '1');
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "ab");
  EXPECT_EQ(c.key(), '2');
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "cd");
  // A lone carriage return outside a line is a key like any other.
  EXPECT_EQ(c.key(), '\r');
  EXPECT_EQ(c.key(), '3');
}

TEST(StreamConsole, EndOfInputIsZeroForKeysAndFailureForLines) {
  ScriptedConsole c("x");
  std::string line = "before";
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "x");
  EXPECT_FALSE(c.line(line));
  EXPECT_EQ(line, "x");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.key(), '0');
}

TEST(StreamConsole, OutputGoesOutInOnePieceBeforeEachRead) {
  ScriptedConsole c("ab\n");
  c.write("one");
  c.bell();
  c.clear();
  c.write("two");
  EXPECT_EQ(c.writes(), 0);
  c.key();
  EXPECT_EQ(c.writes(), 1);
  std::string line;
  c.line(line);  // nothing new to show: no empty write
  EXPECT_EQ(c.writes(), 1);
  EXPECT_EQ(c.output(), "one\a\x1b[H\x1b[2Jtwo");
}

}  // namespace
