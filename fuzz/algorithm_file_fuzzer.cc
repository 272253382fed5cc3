// The algorithm file, whatever it holds. The reader splits it into the same
// lines as a plain split at "\n" (a "\r" right before it belongs to the
// break, an empty rest is no line), however the bytes arrive; the algorithm
// screen draws exactly those lines in its frame; and typing the lines back
// as shown, comments left out, passes the recall exercise.
#include <cstdint>
#include <string>
#include <vector>

#include "exercise/scoring.h"
#include "fuzz_support.h"
#include "screens/algorytm.h"
#include "screens/layout.h"
#include "study/content.h"

namespace {

constexpr int kTopic = 3;
const std::string kDirectory = topic_directory(kTopicTitles[kTopic]);

std::vector<std::string> expected_lines(std::string_view b) {
  std::vector<std::string> lines;
  std::size_t p = 0;
  while (p < b.size()) {
    std::size_t nl = b.find('\n', p);
    if (nl == std::string_view::npos) {
      lines.emplace_back(b.substr(p));
      break;
    }
    std::string line(b.substr(p, nl - p));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    p = nl + 1;
  }
  return lines;
}

std::vector<std::string> read_lines(text::ByteSource& source) {
  text::TextInput in;
  in.attach(&source);
  std::vector<std::string> lines;
  std::string line = "stale";
  while (in.get_line(line)) lines.push_back(line);
  FUZZ_REQUIRE(in.eof());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_tree();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = expected_lines(bytes);
  for (std::size_t step : {1, 3, 64 * 1024}) {
    for (bool tells_end : {false, true}) {
      fuzz::ChunkedSource source(bytes, step, tells_end);
      FUZZ_REQUIRE(read_lines(source) == lines);
    }
  }

  reset_program_state();
  s1 = kDirectory;
  std::string path = algorithm_path(kDirectory, 4);
  fuzz::put_file(path, bytes);

  // The text "/" puts a folder where the file should be: nothing to show.
  const std::vector<std::string> shown = bytes == "/" ? std::vector<std::string>{} : lines;

  // Draw, start the exercise, type every line as the model has it ("\r\n"
  // ends each, so a line's own last "\r" stays in it), end it, leave.
  // A line that is the end word ends the typing there; the lines behind it
  // are not typed, or they would be taken as keys of the screen.
  std::string keys = "1";
  bool ends_early = false;
  for (const std::string& line : shown) {
    std::string typed(model_line(line));
    keys += typed + "\r\n";
    if (typed == "koniec") {
      ends_early = true;
      break;
    }
  }
  if (!ends_early) keys += "koniec\r\n";
  keys += "k0";
  std::string output;
  {
    testing_support::ScriptedConsole screen(keys);
    algorytm(kTopic, kDirectory, "TYTUL", 4);
    output = screen.output();
  }
  FUZZ_REQUIRE(!plik.is_open());

  std::string frame = std::string(console::kClearBytes) + "\n  TYTUL:\n\n";
  frame += screens::kFrameTop;
  for (const std::string& line : shown) frame += std::string(screens::kFrameIndent) + line + "\n";
  frame += screens::kFrameBottom;
  frame += "\n";
  frame += "  lokalizacja plik: " + path + "\n\n";
  FUZZ_REQUIRE(output.compare(0, frame.size(), frame) == 0);
  if (!ends_early) {
    FUZZ_REQUIRE(output.find("\n  ALGORYTM ZAPISANY POPRAWNIE!\n", frame.size()) !=
                 std::string::npos);
  }
  return 0;
}
