# Run at build time (cmake -P): writes a file of the Debian package in its
# compressed form, gzip -9n (no name or time in the header, so the same
# source always gives the same bytes).
#   -DIN=changelog -DOUT=changelog.gz
#   -DIN=algorytmy.1.scd -DOUT=algorytmy.1.gz -DSCDOC=scdoc -DCHANGELOG=changelog
#   -DIN=algorytmy.pl.1.scd -DOUT=algorytmy.pl.1.gz -DSCDOC=scdoc -DCHANGELOG=changelog -DLANGUAGE=pl
# With SCDOC, IN is a man page's scdoc source; the page is dated by the
# latest entry of CHANGELOG rather than by the day of the build. A page in
# another LANGUAGE than English is not hyphenated: the man macros turn
# hyphenation on at the title line, with English patterns, which break
# Polish words in the wrong places ("pier-wszego"), so the page turns it off
# again right after that line.
set(plain ${OUT})
string(REGEX REPLACE "\\.gz$" "" plain "${plain}")
if(SCDOC)
  file(READ ${CHANGELOG} entries)
  if(NOT entries MATCHES "\n -- [^\n]*>  ([^\n]+)")
    message(FATAL_ERROR "${CHANGELOG}: no trailer line with a date")
  endif()
  execute_process(COMMAND date -d "${CMAKE_MATCH_1}" +%s OUTPUT_VARIABLE epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${plain}
                  COMMAND_ERROR_IS_FATAL ANY)
  if(LANGUAGE)
    file(READ ${plain} page)
    string(REGEX REPLACE "\n(\\.TH [^\n]*\n)" "\n\\1.nh\n" unhyphenated "${page}")
    if(unhyphenated STREQUAL page)
      message(FATAL_ERROR "${IN}: scdoc wrote no title line (.TH)")
    endif()
    file(WRITE ${plain} "${unhyphenated}")
  endif()
else()
  configure_file(${IN} ${plain} COPYONLY)
endif()
execute_process(COMMAND gzip -9nf ${plain} COMMAND_ERROR_IS_FATAL ANY)
