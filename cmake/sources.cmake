# The sources of the library algorytmy_core: everything but main(). The
# program's build and the fuzz targets' build both take the list from here,
# so a new source file is added in this one place. The platform's own
# console and file system are chosen here too.
set(ALGORYTMY_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
set(ALGORYTMY_CORE_SOURCES
  console/console.cc
  console/stream_console.cc
  text/text_input.cc
  text/line_breaks.cc
  study/text_file.cc
  study/temp_name.cc
  study/disk_save.cc
  study/globals.cc
  study/content.cc
  study/list_file.cc
  study/progress.cc
  study/progress_file.cc
  study/carry_marks.cc
  exercise/scoring.cc
  screens/menu.cc
  screens/proba.cc
  screens/main_menu.cc
  screens/zaczynajmy.cc
  screens/algolista.cc
  screens/algorytm.cc
  screens/information.cc
)
if(WIN32)
  list(APPEND ALGORYTMY_CORE_SOURCES console/console_win32.cc study/disk_win32.cc
       system/signals_win32.cc console/window_win32.cc text/file_name_win32.cc
       text/arguments_win32.cc)
else()
  list(APPEND ALGORYTMY_CORE_SOURCES console/console_posix.cc study/disk_posix.cc
       system/signals_posix.cc console/window_posix.cc text/file_name_posix.cc
       text/arguments_posix.cc)
endif()
list(TRANSFORM ALGORYTMY_CORE_SOURCES PREPEND ${ALGORYTMY_SOURCE_DIR}/)

# The sources of the launcher's library: everything of the launcher but its
# main(). Its unit tests link it too.
set(ALGORYTMY_LAUNCHER_SOURCES
  launcher/files.cc
  launcher/place.cc
  launcher/follow_titles.cc
  launcher/own_copy.cc
)
if(WIN32)
  list(APPEND ALGORYTMY_LAUNCHER_SOURCES launcher/system_win32.cc)
else()
  list(APPEND ALGORYTMY_LAUNCHER_SOURCES launcher/system_posix.cc)
endif()
list(TRANSFORM ALGORYTMY_LAUNCHER_SOURCES PREPEND ${ALGORYTMY_SOURCE_DIR}/)

# The sources of the checker's library: everything of algorytmy-check but
# its main(). Its own build and the repair's fuzz target take them from here.
set(ALGORYTMY_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools)
set(ALGORYTMY_CHECK_SOURCES
  check/findings.cc
  check/text_scan.cc
  check/list_rules.cc
  check/algorithm_rules.cc
  check/information_rules.cc
  check/progress_rules.cc
  check/tree.cc
  check/repair.cc
  check/report.cc
  check/report_text.cc
  check/report_html.cc
  check/report_cli.cc
  check/cli.cc
)
list(TRANSFORM ALGORYTMY_CHECK_SOURCES PREPEND ${ALGORYTMY_TOOLS_DIR}/)
