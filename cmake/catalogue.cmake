# algorytmy_catalogue(OUTPUT FILE.cc PO FILE.po NAME kTable): FILE.cc, the
# table of FILE.po's Polish messages as C++ (cmake/po_to_cc.cmake), made
# again whenever FILE.po or the generator changes. No gettext runtime, no
# host program: cmake alone, so a cross build needs nothing more.
function(algorytmy_catalogue)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;PO;NAME" "")
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${arg_PO})
  add_custom_command(
    OUTPUT ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DPO=${arg_PO} -DOUT=${arg_OUTPUT} -DNAME=${arg_NAME}
            -DSHOWN=${shown} -P ${PROJECT_SOURCE_DIR}/cmake/po_to_cc.cmake
    DEPENDS ${arg_PO} ${PROJECT_SOURCE_DIR}/cmake/po_to_cc.cmake
            ${PROJECT_SOURCE_DIR}/cmake/po_read.cmake
    COMMENT "Generating the message table of ${shown}"
    VERBATIM)
endfunction()
