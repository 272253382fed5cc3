# The sources of every library, one list a library, each a layer of the
# program (docs/design.md): a new source file is added in this one place,
# and every build (program, tests, fuzzing, Windows) gets it. The
# platform's own units are chosen here, one a platform.
set(ALGORYTMY_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
set(ALGORYTMY_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools)
if(WIN32)
  set(platform win32)
else()
  set(platform posix)
endif()

# text: bytes, lines, line breaks, file names.
set(ALGORYTMY_TEXT_SOURCES
  text/text_input.cc
  text/line_breaks.cc
  text/utf8.cc
  text/file_name_${platform}.cc
  text/arguments_${platform}.cc
)
# system: the file system's calls, locks, processes, signals, the console
# window.
set(ALGORYTMY_SYSTEM_SOURCES
  system/disk.cc
  system/disk_${platform}.cc
  system/error_${platform}.cc
  system/lock_${platform}.cc
  system/lock_named_${platform}.cc
  system/process_${platform}.cc
  system/window_${platform}.cc
  system/signals_${platform}.cc
)
# console: the console phrases the screens use.
set(ALGORYTMY_CONSOLE_SOURCES
  console/console.cc
  console/stream_console.cc
  console/console_${platform}.cc
)
# study: the content tree, its files, the progress table and the saves.
set(ALGORYTMY_STUDY_SOURCES
  study/text_file.cc
  study/temp_name.cc
  study/disk_save.cc
  study/globals.cc
  study/content.cc
  study/list_file.cc
  study/lists.cc
  study/file_read.cc
  study/titles_record.cc
  study/progress.cc
  study/progress_file.cc
  study/carry_marks.cc
)
# exercise: normalising and scoring.
set(ALGORYTMY_EXERCISE_SOURCES
  exercise/scoring.cc
)
# screens: one unit a screen, and the menu loop.
set(ALGORYTMY_SCREENS_SOURCES
  screens/menu.cc
  screens/proba.cc
  screens/main_menu.cc
  screens/zaczynajmy.cc
  screens/algolista.cc
  screens/algorytm.cc
  screens/information.cc
)
# cli: the tools' one command-line parser.
set(ALGORYTMY_CLI_SOURCES
  cli/command_line.cc
)
# launcher: everything of the launcher but its main().
set(ALGORYTMY_LAUNCHER_SOURCES
  launcher/files.cc
  launcher/copy_tree.cc
  launcher/clean_up.cc
  launcher/place.cc
  launcher/follow_titles.cc
  launcher/own_copy.cc
  launcher/usage.cc
  launcher/system_${platform}.cc
  launcher/usage_${platform}.cc
)
foreach(layer TEXT SYSTEM CONSOLE STUDY EXERCISE SCREENS CLI LAUNCHER)
  list(TRANSFORM ALGORYTMY_${layer}_SOURCES PREPEND ${ALGORYTMY_SOURCE_DIR}/)
endforeach()

# check: the checker's rules, the tree's check and the repair.
set(ALGORYTMY_CHECK_SOURCES
  check/findings.cc
  check/text_scan.cc
  check/list_rules.cc
  check/algorithm_rules.cc
  check/information_rules.cc
  check/progress_rules.cc
  check/tree.cc
  check/repair.cc
)
# report: the class report and its three forms.
set(ALGORYTMY_REPORT_SOURCES
  report/collation.cc
  report/csv_cell.cc
  report/report.cc
  report/text.cc
  report/html.cc
  report/command.cc
)
# The command line of algorytmy-check, over both.
set(ALGORYTMY_CHECK_CLI_SOURCES
  check/cli.cc
)
foreach(layer CHECK REPORT CHECK_CLI)
  list(TRANSFORM ALGORYTMY_${layer}_SOURCES PREPEND ${ALGORYTMY_TOOLS_DIR}/)
endforeach()

# i18n: the tools' translations: the language choice (the rule, and the
# platform's settings), the plural rule, the catalogue's lookup, tr() and
# trn(), the formatter. The table of po/pl.po is generated at build time
# (cmake/catalogue.cmake). The tools link it; the program does not.
set(ALGORYTMY_I18N_SOURCES
  i18n/language.cc
  i18n/plural.cc
  i18n/catalogue.cc
  i18n/translate.cc
  i18n/format.cc
  i18n/language_${platform}.cc
)
list(TRANSFORM ALGORYTMY_I18N_SOURCES PREPEND ${ALGORYTMY_SOURCE_DIR}/)
