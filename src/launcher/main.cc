// algorytmy, the launcher: picks the folder the study program runs in
// (place.h), makes or brings up to date the user's own copy there
// (own_copy.h), then starts the program in it. The program finds every
// file relative to its working directory and takes no arguments.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "launcher/files.h"
#include "launcher/layout.h"
#include "launcher/own_copy.h"
#include "launcher/place.h"
#include "launcher/system.h"
#include "launcher/usage.h"
#include "system/window.h"
#include "text/arguments.h"
#include "text/file_name.h"

namespace {

namespace fs = std::filesystem;
using launcher::Place;

void say(std::string_view line) { std::cerr << "algorytmy: " << line << "\n"; }

// Ends the launcher with `status`; a window that Explorer opened for it
// alone waits for a key first, so that the last line can be read.
int finish(int status) {
  if (window::alone_in_console()) {
    std::cerr << "(NACISNIJ DOWOLNY KLAWISZ)\n";
    window::wait_for_key();
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  window::exact_output();
  // The tools' one parser: --help and --version answered wherever they
  // stand; the launcher takes no other option and no operand.
  const cli::CommandLine line = cli::parse(text::arguments(argc, argv), {});
  if (line.answer == cli::CommandLine::Answer::kVersion) {
    std::cout << "algorytmy " << ALGORYTMY_VERSION << "\n";
    return 0;
  }
  if (line.answer == cli::CommandLine::Answer::kHelp) {
    std::cout << launcher::usage();
    return 0;
  }
  if (std::string wrong = launcher::command_line_problem(line); !wrong.empty()) {
    say(wrong);
    std::cerr << cli::try_help("algorytmy") << "\n";
    return finish(cli::kUsageStatus);
  }

  fs::path own_folder = launcher::sys::own_path().parent_path();
  launcher::PlaceSetup setup;
  std::error_code ec;
  setup.cwd = fs::current_path(ec);
  setup.shipped = launcher::sys::shipped_tree(own_folder);
  setup.shipped_portable = launcher::sys::shipped_is_portable(own_folder);
  setup.data_folder = launcher::sys::data_folder();
  setup.class_dir =
      launcher::class_dir_setting(launcher::sys::env(launcher::layout::kClassDirVariable),
                                  launcher::read_file(launcher::sys::class_dir_file(own_folder)));
  setup.user = launcher::sys::user_name();
  setup.class_folder_problem = launcher::sys::class_folder_problem;
  setup.own_folder_problem = launcher::sys::own_folder_problem;
  Place place = launcher::choose_place(setup, launcher::sys::can_write);
  if (place.kind == Place::Kind::kNone) {
    say(place.problem);
    return finish(1);
  }
  fs::path program = launcher::sys::program_path(own_folder);
  if (!fs::is_regular_file(program, ec)) {
    say("BRAK PROGRAMU " + text::name_of(program) + ": ZAINSTALUJ ALGORYTMY PONOWNIE");
    return finish(1);
  }

  std::vector<std::string> notes = place.notes;
  launcher::CopyOutcome outcome;
  if (place.kind == Place::Kind::kOwnCopy) {
    outcome = launcher::update_copy(place.source, place.source_is_shipped, place.folder);
    if (!outcome.ok) {
      say(outcome.problem);
      return finish(1);
    }
    if (outcome.deferred) {
      notes.push_back("W " + text::name_of(place.folder) +
                      " DZIALA JUZ PROGRAM: NOWA WERSJA ALGORYTMOW ZOSTANIE WGRANA PRZY "
                      "NASTEPNYM URUCHOMIENIU");
    }
    if (outcome.made && !place.source_is_shipped) {
      notes.push_back("W TYM FOLDERZE NIE MOZNA ZAPISYWAC: TWOJE ZAZNACZENIA SA ZAPISYWANE W " +
                      text::name_of(place.folder));
    }
  } else if (place.follow_titles) {
    outcome = launcher::keep_marks_in_place(place.folder);
    if (!outcome.ok) {
      say(outcome.problem);
      return finish(1);
    }
  }
  if (outcome.dropped > 0) {
    notes.push_back("USUNIETE ZAZNACZENIA: " + std::to_string(outcome.dropped) +
                    " (ICH ALGORYTMOW NIE MA JUZ NA LISTACH)");
  }

  // The program's first screen clears the console: a note is read first.
  for (const std::string& note : notes) say(note);
  if (!notes.empty() && launcher::sys::input_is_terminal()) {
    std::cerr << "(NACISNIJ ENTER)\n";
    launcher::sys::wait_for_enter();
  }
  std::cout.flush();
  // The program holds the copy's lock shared while it runs, so that no
  // update by another start meets it.
  outcome.lock.keep_across_exec();
  std::string problem;
  int status = launcher::sys::run_program(program, place.folder, problem);
  if (status == -1) {
    say(problem);
    return finish(1);
  }
  return status;
}
