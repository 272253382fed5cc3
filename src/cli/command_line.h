// The one command-line parser of the tools (algorytmy-check and the
// launcher), in the GNU way: options and operands in any order, "--" ends
// the options, "--name=VALUE" or "--name VALUE" for an option that takes a
// value, "-" alone is an operand, and --help (-h) and --version are
// answered wherever they stand before "--".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// An option a tool takes, besides --help, -h and --version.
struct Option {
  std::string_view name;  // with its dashes: "--csv"
  bool takes_value = false;
};

struct CommandLine {
  // The first of --help (-h) and --version given, if any.
  enum class Answer { kNone, kHelp, kVersion };
  Answer answer = Answer::kNone;
  // The options given, in order, each with its value (empty for one that
  // takes none).
  std::vector<std::pair<std::string_view, std::string>> options;
  std::vector<std::string> operands;
  // What is wrong with the command line, as one line in the user's
  // language ("unknown option '--x'", "option '--csv' needs a value"); empty
  // when nothing is. An answer asked for wins over it.
  std::string error;

  bool has(std::string_view name) const;
  // The value of the last `name` given.
  std::optional<std::string> value(std::string_view name) const;
};

// Parses `args` (the arguments after the program's name) against `options`.
CommandLine parse(const std::vector<std::string>& args, std::span<const Option> options);

// What a tool says of a wrong command line, after its name and the error:
// "Try 'TOOL --help' for more information." in the user's language, and the
// status it ends with.
std::string try_help(std::string_view tool);
inline constexpr int kUsageStatus = 2;

}  // namespace cli
