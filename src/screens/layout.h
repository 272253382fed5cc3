// The pieces of screen text that several screens, and the checker that
// measures content against them, must agree on: the frame around the lines
// of an algorithm, the rows of the algorithm screen and of the window, a row
// of a list screen, the indent of an information line. Each screen writes
// the rest of its text where it stands.
#pragma once

#include <string>
#include <string_view>

namespace screens {

// The frame's top edge and its first, empty line.
inline constexpr std::string_view kFrameTop = " #==============================#\n |\n";
// What stands in front of each line inside the frame.
inline constexpr std::string_view kFrameIndent = " |  ";
// The frame's last, empty line and its bottom edge.
inline constexpr std::string_view kFrameBottom = " |\n #==============================#\n";

// The rows of the algorithm screen besides the file's lines: the title, the
// frame's edges, the location and the keys, with their empty rows.
inline constexpr int kAlgorithmScreenRows = 15;
// The window the content is measured against, the smallest a pupil's
// screen shows whole: as wide as the narrowest console (a terminal opens 80
// columns wide, the Windows console 120), as high as the Windows console's
// window (30 rows; a terminal opened 24 rows high scrolls a long algorithm
// there, as it would a line past its width).
inline constexpr int kWindowColumns = 80;
inline constexpr int kWindowRows = 30;

// What stands in front of each line of an information screen.
inline constexpr std::string_view kInformationIndent = "  ";

// The start of row `number` of a list screen, up to its title: "  [", the
// number, "]  [", the mark column ("#" learned, " " not) and "]  ".
inline std::string list_row_start(int number, bool marked) {
  std::string row = "  [" + std::to_string(number) + "]  [";
  row += marked ? '#' : ' ';
  row += "]  ";
  return row;
}

}  // namespace screens
