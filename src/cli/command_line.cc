/*
 * Parses a tool's arguments into an answer, options, operands and the first error, and answers
 * lookups on the result. parse walks the arguments once, and has and value then scan the options
 * it recorded. try_help gives the line a tool adds after such an error.
 */
#include "cli/command_line.h"

#include "i18n/format.h"
#include "i18n/translate.h"

namespace cli {

bool CommandLine::has(std::string_view name) const {
  for (const auto& [given, value] : options) {
    if (given == name) return true;
  }
  return false;
}

// Keeps scanning after a match, so with --csv a then --csv b the result is b.
std::optional<std::string> CommandLine::value(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [given, value] : options) {
    if (given == name) found = value;
  }
  return found;
}

CommandLine parse(const std::vector<std::string>& args, std::span<const Option> options) {
  CommandLine line;
  auto fail = [&](std::string error) {
    if (line.error.empty()) line.error = std::move(error);
  };
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Anything after "--", a lone "-" (shorter than two bytes) or text without a leading dash is
    // an operand.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      line.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      if (line.answer == CommandLine::Answer::kNone) {
        line.answer =
            arg == "--version" ? CommandLine::Answer::kVersion : CommandLine::Answer::kHelp;
      }
      continue;
    }
    // For --csv=x the name is --csv; with no '=', find gives npos and the whole argument is the
    // name.
    std::string_view name = arg.substr(0, arg.find('='));
    const Option* known = nullptr;
    for (const Option& option : options) {
      if (option.name == name) known = &option;
    }
    // A value given with '=' to an option that takes none is reported as an unknown option, as for
    // --quiet=1.
    if (known == nullptr || (!known->takes_value && name.size() != arg.size())) {
      fail(i18n::format(i18n::tr("unknown option '%s'"), {arg}));
      continue;
    }
    if (!known->takes_value) {
      line.options.emplace_back(known->name, std::string());
    } else if (name.size() != arg.size()) {
      line.options.emplace_back(known->name, std::string(arg.substr(name.size() + 1)));
    } else if (i + 1 < args.size()) {
      line.options.emplace_back(known->name, args[++i]);
    } else {
      fail(i18n::format(i18n::tr("option '%s' needs a value"), {name}));
    }
  }
  return line;
}

std::string try_help(std::string_view tool) {
  return i18n::format(i18n::tr("Try '%s --help' for more information."), {tool});
}

}  // namespace cli
