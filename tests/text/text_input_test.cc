#include "text/text_input.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every line a reader yields from `bytes`, and the states after the last.
std::vector<std::string> lines_of(const std::string& bytes, unsigned* final_state = nullptr) {
  text::StringSource source(bytes);
  text::TextInput in;
  in.attach(&source);
  std::vector<std::string> lines;
  std::string line;
  while (in.get_line(line)) lines.push_back(line);
  if (final_state != nullptr) *final_state = in.state();
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextInputLines, LineBreaksOfEveryKind) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"lf", "a\nb\n", {"a", "b"}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"mixed", "a\r\nb\nc", {"a", "b", "c"}},
      {"lone cr is a character", "a\rb\n\r", {"a\rb", "\r"}},
      {"cr cr lf keeps one cr", "a\r\r\n", {"a\r"}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"no remainder after last break", "x\n", {"x"}},
      {"nothing", "", {}},
      {"nul bytes are characters", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.name;
}

TEST(TextInputLines, LastLineWithoutBreakSetsOnlyEndOfFile) {
  text::StringSource source("abc");
  text::TextInput in;
  in.attach(&source);
  std::string line = "old";
  EXPECT_TRUE(in.get_line(line));
  EXPECT_EQ(line, "abc");
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.fail());
  // The next read fails and leaves its target alone.
  EXPECT_FALSE(in.get_line(line));
  EXPECT_EQ(line, "abc");
}

TEST(TextInputLines, EndBeforeAnyCharacterEmptiesTargetAndFails) {
  text::StringSource source("");
  text::TextInput in;
  in.attach(&source);
  std::string line = "old";
  EXPECT_FALSE(in.get_line(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(in.eof());
  EXPECT_TRUE(in.fail());
}

TEST(TextInputLines, LongLinesAndPairsAcrossBufferRefills) {
  // Lines longer than the reader's buffer, with the "\r\n" pair split by a
  // refill at every offset around the boundary.
  for (std::size_t len : {65535u, 65536u, 65537u, 200000u}) {
    std::string a(len, 'x');
    EXPECT_EQ(lines_of(a + "\r\nb\r\n"), (Lines{a, "b"})) << len;
  }
}

TEST(TextInputLines, NoSourceMeetsTheEnd) {
  text::TextInput in;
  std::string line = "old";
  EXPECT_FALSE(in.get_line(line));
  EXPECT_TRUE(in.fail());
}

TEST(TextInputIntegers, ReadsAsTheStandardStreamsDo) {
  struct Case {
    std::string bytes;
    bool ok;
    int value;         // the target after the read; it starts at 77
    std::string rest;  // the next line after the read, "<fail>" if none
  } cases[] = {
      {"3\nA\n", true, 3, ""},
      {"  \n\t 12 titles\n", true, 12, " titles"},
      {"+7x", true, 7, "x"},
      {"-4\n", true, -4, ""},
      {"2147483647\n", true, INT_MAX, ""},
      {"-2147483648\n", true, INT_MIN, ""},
      {"2147483648\n", false, INT_MAX, "<fail>"},
      {"-99999999999999999999\n", false, INT_MIN, "<fail>"},
      {"abc\n", false, 0, "<fail>"},
      {"-\n", false, 0, "<fail>"},
      {"", false, 77, "<fail>"},
      {" \n \r\n", false, 77, "<fail>"},
  };
  for (const Case& c : cases) {
    text::StringSource source(c.bytes);
    text::TextInput in;
    in.attach(&source);
    int value = 77;
    EXPECT_EQ(in.get_int(value), c.ok) << c.bytes;
    EXPECT_EQ(value, c.value) << c.bytes;
    std::string rest;
    EXPECT_EQ(in.get_line(rest) ? rest : "<fail>", c.rest) << c.bytes;
  }
}

TEST(TextInputIntegers, NumberAtTheVeryEndSucceedsThenTheNextReadFails) {
  text::StringSource source("0 1 2");
  text::TextInput in;
  in.attach(&source);
  int v = -1;
  for (int want : {0, 1, 2}) {
    EXPECT_TRUE(in.get_int(v));
    EXPECT_EQ(v, want);
  }
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.get_int(v));
  EXPECT_EQ(v, 2);
}

TEST(TextInputStates, AnyStateMakesEveryReadFailUntilCleared) {
  text::StringSource source("5\nline\n");
  text::TextInput in;
  in.attach(&source);
  in.set_state(text::TextInput::kFail);
  int v = 9;
  std::string line = "keep";
  EXPECT_FALSE(in.get_int(v));
  EXPECT_FALSE(in.get_line(line));
  EXPECT_EQ(in.get_byte(), -1);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(line, "keep");
  in.clear_state();
  EXPECT_TRUE(in.get_int(v));
  EXPECT_EQ(v, 5);
}

TEST(TextInputBytes, BytesAndLinesShareOneBuffer) {
  text::StringSource source("12ab\r\ncd\n3");
  text::TextInput in;
  in.attach(&source);
  std::string line;
  EXPECT_EQ(in.get_byte(), '1');
  EXPECT_EQ(in.get_byte(), '2');
  EXPECT_TRUE(in.get_line(line));
  EXPECT_EQ(line, "ab");
  EXPECT_TRUE(in.get_line(line));
  EXPECT_EQ(line, "cd");
  EXPECT_EQ(in.get_byte(), '3');
  EXPECT_EQ(in.get_byte(), -1);
  EXPECT_TRUE(in.eof());
}

TEST(TextInputOffset, CountsTheBytesTheReadsTookAcrossRefills) {
  // The first line outgrows the reader's buffer, so the offsets behind it
  // count the bytes of more than one fill.
  const std::string first(70000, 'x');
  text::StringSource source(first + "\n 12 3\nz");
  text::TextInput in;
  in.attach(&source);
  EXPECT_EQ(in.offset(), 0u);
  std::string line;
  ASSERT_TRUE(in.get_line(line));
  EXPECT_EQ(in.offset(), 70001u);
  int v = 0;
  ASSERT_TRUE(in.get_int(v));
  EXPECT_EQ(in.offset(), 70004u);  // the blank and "12"; the blank behind stays
  ASSERT_TRUE(in.get_int(v));
  EXPECT_EQ(in.offset(), 70006u);
  ASSERT_TRUE(in.get_line(line));  // the rest of the line: its break
  EXPECT_EQ(in.get_byte(), 'z');
  EXPECT_EQ(in.offset(), 70008u);
  // A failed read takes nothing more, and a new source starts at 0.
  EXPECT_FALSE(in.get_line(line));
  EXPECT_EQ(in.offset(), 70008u);
  text::StringSource other("ab");
  in.attach(&other);
  EXPECT_EQ(in.offset(), 0u);
}

}  // namespace
