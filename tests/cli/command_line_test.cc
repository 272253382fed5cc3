/*
 * Tests cli::parse against a table of argument lists, each with its expected answer, options,
 * operands and error. The option table says which options take a value. Afterwards, it checks that
 * a repeated option keeps its last value, that has answers false for an option never given, and
 * the text of try_help.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Answer = cli::CommandLine::Answer;

// The bool marks an option that takes a value: --csv takes one, either after "=" or as the next
// argument.
constexpr std::array<cli::Option, 3> kOptions = {
    {{"--strict", false}, {"--csv", true}, {"--report", false}}};

// The options given, as "name=value" each, for comparing.
std::vector<std::string> given(const cli::CommandLine& line) {
  std::vector<std::string> out;
  // An option without a value comes out as "name=", with nothing after the "=".
  for (const auto& [name, value] : line.options) out.push_back(std::string(name) + "=" + value);
  return out;
}

TEST(CommandLine, TheGnuConventionsAsATable) {
  struct Case {
    std::vector<std::string> args;
    Answer answer;
    std::vector<std::string> options;
    std::vector<std::string> operands;
    std::string error;
  };
  // In this table, "-" alone is an operand, but after --csv it is that option's value. A flag
  // given a value with "=", as in --strict=yes, counts as an unknown option. After an error the
  // options and operands come out empty, and only the first unknown option is named.
  const Case cases[] = {
      {{}, Answer::kNone, {}, {}, ""},
      {{"data"}, Answer::kNone, {}, {"data"}, ""},
      {{"--strict", "data"}, Answer::kNone, {"--strict="}, {"data"}, ""},
      {{"data", "--strict"}, Answer::kNone, {"--strict="}, {"data"}, ""},
      // "--" ends the options: what follows is an operand, dashes and all.
      {{"--", "data"}, Answer::kNone, {}, {"data"}, ""},
      {{"--", "--strict", "-h"}, Answer::kNone, {}, {"--strict", "-h"}, ""},
      {{"-"}, Answer::kNone, {}, {"-"}, ""},
      {{"--csv", "r.csv", "x"}, Answer::kNone, {"--csv=r.csv"}, {"x"}, ""},
      {{"--csv=r.csv"}, Answer::kNone, {"--csv=r.csv"}, {}, ""},
      {{"--csv", "-"}, Answer::kNone, {"--csv=-"}, {}, ""},
      {{"--csv"}, Answer::kNone, {}, {}, "option '--csv' needs a value"},
      {{"--strict=yes"}, Answer::kNone, {}, {}, "unknown option '--strict=yes'"},
      {{"-x", "--y"}, Answer::kNone, {}, {}, "unknown option '-x'"},
      // --help and --version anywhere before "--", the first one winning,
      // also over a mistake.
      {{"data", "--help"}, Answer::kHelp, {}, {"data"}, ""},
      {{"-h", "--version"}, Answer::kHelp, {}, {}, ""},
      {{"--version", "--help"}, Answer::kVersion, {}, {}, ""},
      {{"--bad", "--version"}, Answer::kVersion, {}, {}, "unknown option '--bad'"},
      {{"--", "--help"}, Answer::kNone, {}, {"--help"}, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    // The arguments, joined by spaces, label any failure so the failing row can be found.
    SCOPED_TRACE(shown);
    cli::CommandLine line = cli::parse(c.args, kOptions);
    EXPECT_EQ(line.answer, c.answer);
    EXPECT_EQ(given(line), c.options);
    EXPECT_EQ(line.operands, c.operands);
    EXPECT_EQ(line.error, c.error);
  }
  // The later --csv=b replaces the earlier a.
  cli::CommandLine twice = cli::parse({"--csv", "a", "--csv=b"}, kOptions);
  EXPECT_EQ(twice.value("--csv"), "b");
  EXPECT_FALSE(twice.has("--report"));
  EXPECT_EQ(cli::try_help("algorytmy"), "Try 'algorytmy --help' for more information.");
}

}  // namespace
