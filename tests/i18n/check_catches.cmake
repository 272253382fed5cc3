# One case of the catalogue's checks (cmake/po_check.cmake), run by CTest:
#   cmake -DCASE=name -DPO_CHECK=... -DCATALOGUE=po/pl.po -DWORK=FOLDER
#         -DMSGFMT=... -DXGETTEXT=... -DMSGCAT=... -P check_catches.cmake
# In FOLDER: src/marked.cc, a tool's source that marks the case's messages,
# and pl.po, a copy of the catalogue with the case's entries added. The
# case "complete" passes both checks; every other case holds one fault,
# which must fail its check with a line that names the message.
cmake_minimum_required(VERSION 3.25)

set(mode complete)
set(entries "")
if(CASE STREQUAL "complete")
  # Placeholders reordered, a plural whose form of one leaves the number
  # out, a percent sign, and a message the catalogue had already.
  set(calls [[
  tr("Press any key to close this window.");
  tr("Checked %s files in %s.");
  trn("%s pupil", "%s pupils", n);
  trn("one topic", "%s topics", n);
  tr("50%% of %s");]])
  set(entries [[
#, c-format
msgid "Checked %s files in %s."
msgstr "W %2$s sprawdzono pliki: %1$s."

#, c-format
msgid "%s pupil"
msgid_plural "%s pupils"
msgstr[0] "%s uczeń"
msgstr[1] "%s uczniowie"
msgstr[2] "%s uczniów"

#, c-format
msgid "one topic"
msgid_plural "%s topics"
msgstr[0] "jeden temat"
msgstr[1] "%s tematy"
msgstr[2] "%s tematów"

#, c-format
msgid "50%% of %s"
msgstr "50%% z %s"
]])
  set(expected "5 messages marked for translation")
elseif(CASE STREQUAL "missing")
  set(calls [[  tr("Nobody translated this.");]])
  set(expected [[src/marked.cc:2: "Nobody translated this." has no Polish form]])
elseif(CASE STREQUAL "fuzzy")
  set(calls [[  tr("Only a guess.");]])
  set(entries [[
#, fuzzy
msgid "Only a guess."
msgstr "Tylko zgadywanie."
]])
  set(expected [["Only a guess." has only a fuzzy Polish form]])
elseif(CASE STREQUAL "empty_form")
  set(calls [[  trn("%s file", "%s files", n);]])
  set(entries [[
#, c-format
msgid "%s file"
msgid_plural "%s files"
msgstr[0] "%s plik"
msgstr[1] ""
msgstr[2] "%s plików"
]])
  set(expected [["%s file" has an empty Polish form]])
elseif(CASE STREQUAL "plural_kind")
  set(calls [[  tr("%s lines");]])
  set(entries [[
#, c-format
msgid "%s lines"
msgid_plural "%s lines"
msgstr[0] "%s wiersz"
msgstr[1] "%s wiersze"
msgstr[2] "%s wierszy"
]])
  set(expected [["%s lines" is marked with tr\(\), but .* has it with plural forms]])
elseif(CASE STREQUAL "lost_placeholder")
  set(calls [[  tr("Read %s of %s lines.");]])
  set(entries [[
#, c-format
msgid "Read %s of %s lines."
msgstr "Przeczytano %s wierszy."
]])
  set(expected [["Read %s of %s lines." has other placeholders in its Polish msgstr]])
elseif(CASE STREQUAL "moved_placeholder")
  # The form of many leaves the number out: "5 errors" would read "errors".
  set(calls [[  trn("%s error", "%s errors", n);]])
  set(entries [[
#, c-format
msgid "%s error"
msgid_plural "%s errors"
msgstr[0] "%s błąd"
msgstr[1] "%s błędy"
msgstr[2] "błędów"
]])
  set(expected [["%s error" has other placeholders in its Polish msgstr\[2\] "błędów"]])
elseif(CASE STREQUAL "not_c_format")
  set(calls [[  tr("Folder %s is empty.");]])
  set(entries [[
msgid "Folder %s is empty."
msgstr "Folder %s jest pusty."
]])
  set(expected [["Folder %s is empty." holds a placeholder but is not flagged c-format]])
elseif(CASE STREQUAL "printf_directive")
  set(calls [[  tr("%d pupils left.");]])
  set(entries [[
#, c-format
msgid "%d pupils left."
msgstr "Zostało uczniów: %d."
]])
  set(expected [["%d pupils left." holds %d, which i18n::format\(\) does not replace]])
elseif(CASE STREQUAL "msgfmt_lost_placeholder")
  # gettext's own check of the catalogue catches it too, being c-format.
  set(mode msgfmt)
  set(entries [[
#, c-format
msgid "Read %s of %s lines."
msgstr "Przeczytano %s wierszy."
]])
  set(expected "pl.po:[0-9]+: number of format.* does not match")
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK})
file(READ ${CATALOGUE} catalogue)
file(WRITE ${WORK}/pl.po "${catalogue}\n${entries}")
file(WRITE ${WORK}/src/marked.cc "void show(long n) {\n${calls}\n}\n")

function(run_check mode out_status out_output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DMSGFMT=${MSGFMT} -DXGETTEXT=${XGETTEXT}
            -DMSGCAT=${MSGCAT} -DCATALOGUE=${WORK}/pl.po -DROOT=${WORK} -DDIRS=src
            -DWORK=${WORK}/work -P ${PO_CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "complete")
  set(said "")
  foreach(m complete msgfmt)
    run_check(${m} status output)
    string(APPEND said "${output}")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the check (MODE=${m}) fails on a complete catalogue:\n${output}")
    endif()
    if(m STREQUAL "complete" AND NOT output MATCHES "${expected}")
      message(FATAL_ERROR "the check does not count the marked messages:\n${output}")
    endif()
  endforeach()
  set(output "")
else()
  set(said "")
  run_check(${mode} status output)
  if(status EQUAL 0)
    message(FATAL_ERROR "the check (MODE=${mode}) passes a catalogue with a fault (${CASE}):\n"
                        "${output}")
  endif()
  if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "the check fails, but not with a line matching\n  ${expected}\n"
                        "it says:\n${output}")
  endif()
endif()
message(STATUS "${CASE}: as expected; the check says:\n${said}${output}")
