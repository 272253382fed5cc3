// Types each shipped algorithm back through the real program, the way a
// learner who knows it by heart would: every stored line up to its first
// '/', the comments left out. The program must judge that typing correct,
// and judge a typing with its last line missing wrong. A missing algorithm
// file fails its test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "study/content.h"
#include "support/temp_tree.h"
#include "text/text_input.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempTree;

constexpr const char* kProgram = ALGORYTMY_PROGRAM;
constexpr const char* kData = ALGORYTMY_DATA;
constexpr const char* kExerciseStart = "(ABY ZAKONCZYC NAPISZ: KONIEC)";
constexpr const char* kCorrect = "\n  ALGORYTM ZAPISANY POPRAWNIE!\n";
constexpr const char* kWrong = "\n  NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!\n";

bool read_bytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The lines of a file, read as the program reads them.
std::vector<std::string> file_lines(const std::string& bytes) {
  text::BytesInput file(bytes);
  std::vector<std::string> lines;
  for (std::string line; file.in.get_line(line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the program in the content tree with `input` as its standard input.
Outcome run_program(const std::string& input) {
  fs::path in_path = fs::current_path() / "input.txt";
  fs::path out_path = fs::current_path() / "output.txt";
  {
    std::ofstream in(in_path, std::ios::binary);
    in << input;
  }
  std::string in_name = in_path.string(), out_name = out_path.string();
  pid_t pid = fork();
  if (pid == 0) {
    int in_fd = open(in_name.c_str(), O_RDONLY);
    int out_fd = open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in_fd < 0 || out_fd < 0 || chdir(kData) != 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(out_fd, 2) < 0) {
      _exit(126);
    }
    execl(kProgram, kProgram, static_cast<char*>(nullptr));
    _exit(127);
  }
  Outcome outcome;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
    outcome.status = WEXITSTATUS(wstatus);
  }
  read_bytes(out_path, outcome.output);
  return outcome;
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

class RecallTest : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RecallTest, TypingTheAlgorithmBackIsJudgedCorrect) {
  auto [topic, number] = GetParam();
  std::string folder = topic_directory(kTopicTitles[static_cast<std::size_t>(topic)]);
  std::string relative = algorithm_path(folder, number);
  SCOPED_TRACE(relative);
  std::string bytes;
  ASSERT_TRUE(read_bytes(fs::path(kData) / relative, bytes)) << "the algorithm file is missing";

  // What the learner types: each line up to its first '/'.
  std::vector<std::string> typed;
  int last_with_code = -1;
  for (const std::string& line : file_lines(bytes)) {
    typed.push_back(line.substr(0, line.find('/')));
    ASSERT_NE(typed.back(), "koniec") << "a line the learner types would end the exercise";
    if (typed.back().find_first_not_of(" \t") != std::string::npos) {
      last_with_code = static_cast<int>(typed.size()) - 1;
    }
  }
  ASSERT_GE(last_with_code, 0) << "the algorithm leaves nothing to type";

  std::string input = "1";                   // main menu: the topics
  input += static_cast<char>('1' + topic);   // the topic's list
  input += static_cast<char>('0' + number);  // the algorithm screen
  input += "1";                              // the exercise
  for (const std::string& line : typed) input += line + "\n";
  input += "koniec\n";
  input += "k";  // any key: back to the algorithm
  input += "1";  // the exercise again, one line short
  for (int i = 0; i < static_cast<int>(typed.size()); ++i) {
    if (i != last_with_code) input += typed[static_cast<std::size_t>(i)] + "\n";
  }
  input += "koniec\n";
  input += "k";
  input += "0000";  // back to the list, topics, main, end

  TempTree scratch;  // the input and output files live here
  Outcome outcome = run_program(input);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The algorithm screen showed the file typed from.
  EXPECT_NE(outcome.output.find("  lokalizacja plik: " + relative + "\n"), std::string::npos)
      << outcome.output;

  std::size_t first = outcome.output.find(kExerciseStart);
  ASSERT_NE(first, std::string::npos) << "the exercise never started:\n" << outcome.output;
  std::size_t second = outcome.output.find(kExerciseStart, first + 1);
  ASSERT_NE(second, std::string::npos) << "the exercise ran once only:\n" << outcome.output;
  std::string full = outcome.output.substr(first, second - first);
  std::string short_one = outcome.output.substr(second);
  EXPECT_EQ(occurrences(full, kCorrect), 1u) << full;
  EXPECT_EQ(occurrences(full, kWrong), 0u) << full;
  EXPECT_EQ(occurrences(short_one, kWrong), 1u) << short_one;
  EXPECT_NE(short_one.find("\n  * JEST ZBYT KROTKI!\n"), std::string::npos) << short_one;
}

std::string case_name(const testing::TestParamInfo<std::tuple<int, int>>& info) {
  return "Topic" + std::to_string(std::get<0>(info.param)) + "Algorithm" +
         std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryShippedAlgorithm, RecallTest,
                         testing::Combine(testing::Range(0, kTopicCount),
                                          testing::Range(1, kMaxAlgorithms + 1)),
                         case_name);

}  // namespace
