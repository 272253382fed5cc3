#include "console/stream_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A source that gives its pieces one read each; an empty piece is a read of
// nothing, as a terminal gives for its end-of-file key.
class PieceSource : public text::ByteSource {
 public:
  explicit PieceSource(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  long read(char* buf, std::size_t n) override {
    ++reads_;
    if (next_ == pieces_.size()) return 0;
    const std::string& piece = pieces_[next_++];
    std::size_t k = std::min(n, piece.size());
    std::copy(piece.data(), piece.data() + k, buf);
    return static_cast<long>(k);
  }
  int reads() const { return reads_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  int reads_ = 0;
};

// A console whose input ends for good only when told so, as a terminal's.
class TypedConsole : public console::StreamConsole {
 public:
  TypedConsole(text::ByteSource& in, console::ByteSink& out) : StreamConsole(in, out) {}
  bool gone = false;

 protected:
  bool ended_for_good() const override { return gone; }
};

TEST(StreamConsole, AnEndThatIsNotForGoodEndsOneReadOnly) {
  // Ctrl-D at the start of a line; text, then Ctrl-D twice; Ctrl-D at a key.
  PieceSource in({"ab\n", "", "cd", "", "k", "", "x\n"});
  testing_support::RecordingSink out;
  TypedConsole c(in, out);
  std::string line;
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(c.line(line));
  // A last line without its break is a line, and the end after it lets go.
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "cd");
  EXPECT_EQ(c.key(), 'k');
  EXPECT_EQ(c.key(), '0');
  EXPECT_TRUE(c.line(line));
  EXPECT_EQ(line, "x");
  // Once the input is gone for good, nothing is read any more.
  c.gone = true;
  EXPECT_FALSE(c.line(line));
  int reads = in.reads();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.key(), '0');
    EXPECT_FALSE(c.line(line));
  }
  EXPECT_EQ(in.reads(), reads);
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
