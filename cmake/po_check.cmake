# The checks of a catalogue with GNU gettext's tools (the Debian package
# gettext: bash scripts/install-deps.sh i18n), for the tests (tests/i18n/)
# and for a developer who has just marked or translated a message:
#
#   cmake -DMODE=msgfmt -DMSGFMT=msgfmt -DCATALOGUE=po/pl.po -P cmake/po_check.cmake
#     gettext's own check of the catalogue (msgfmt --check --check-format):
#     its header, its plural forms, the placeholders of each c-format entry.
#
#   cmake -DMODE=complete -DXGETTEXT=xgettext -DMSGCAT=msgcat -DCATALOGUE=po/pl.po
#         -DROOT=. -DDIRS=src,tools -DWORK=FOLDER -P cmake/po_check.cmake
#     every message that the .cc and .h files under ROOT/DIRS mark with tr()
#     or trn() has its Polish form in the catalogue: there, not fuzzy, of the
#     same kind (with plural forms or without), no form empty, flagged
#     c-format when xgettext finds a format in it (so that msgfmt checks it
#     too), and with the placeholders of i18n::format() that the English has.
#     Each message that fails is named, with the place that marks it.
#     FOLDER takes the extracted messages (messages.pot) and the catalogue
#     as gettext writes it (catalogue.po).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/po_read.cmake)

function(need)
  foreach(v ${ARGN})
    if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
      message(FATAL_ERROR "po_check.cmake (MODE=${MODE}) needs -D${v}=...")
    endif()
  endforeach()
endfunction()

# The tool `v` names, as a path or a name on PATH.
function(need_tool v name)
  set(tool "${${v}}")
  if(NOT tool MATCHES "NOTFOUND$" AND NOT EXISTS "${tool}")
    find_program(tool_path NAMES "${tool}" NO_CACHE)
    set(tool "${tool_path}")
  endif()
  if(tool MATCHES "NOTFOUND$" OR NOT EXISTS "${tool}")
    message(FATAL_ERROR "${name} of GNU gettext is missing (${${v}}): "
                        "bash scripts/install-deps.sh i18n installs it")
  endif()
  set(${v} "${tool}" PARENT_SCOPE)
endfunction()

# The arguments of i18n::format() that `text` (a .po string) takes, by their
# numbers from 1, sorted, in `out`; each "%" that is no placeholder of
# format() (such as printf's "%d"), in `bad`.
function(format_arguments text out bad)
  string(REPLACE "%%" "" rest "${text}")
  string(REGEX MATCHALL "%[0-9]*[$]?[a-zA-Z]?" directives "${rest}")
  set(numbers "")
  set(wrong "")
  set(next 0)
  foreach(d IN LISTS directives)
    if(d STREQUAL "%s")
      math(EXPR next "${next} + 1")
      list(APPEND numbers ${next})
    elseif(d MATCHES "^%([1-9][0-9]*)[$]s$")
      list(APPEND numbers ${CMAKE_MATCH_1})
    else()
      list(APPEND wrong "${d}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES numbers)
  list(SORT numbers COMPARE NATURAL)
  set(${out} "${numbers}" PARENT_SCOPE)
  set(${bad} "${wrong}" PARENT_SCOPE)
endfunction()

# The numbers of the list `numbers` as "%1$s, %2$s", for a message.
function(shown_arguments numbers out)
  set(text "")
  foreach(n IN LISTS numbers)
    if(NOT text STREQUAL "")
      string(APPEND text ", ")
    endif()
    string(APPEND text "%${n}$s")
  endforeach()
  if(text STREQUAL "")
    set(text "none")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The faults of one marked message, as lines appended to `problems`.
function(check_message key)
  set(e pot_${key})
  set(p cat_${key})
  set(name "${${e}_where}: \"${${e}_id}\"")
  set(found "")
  if(NOT DEFINED ${p}_id)
    set(found "has no Polish form in ${CATALOGUE}")
  elseif("fuzzy" IN_LIST ${p}_flags)
    string(CONCAT found "has only a fuzzy Polish form in ${CATALOGUE} (a translator has to check it "
              "and take the fuzzy flag away)")
  elseif("${${e}_plural}" STREQUAL "" AND NOT "${${p}_plural}" STREQUAL "")
    set(found "is marked with tr(), but ${CATALOGUE} has it with plural forms")
  elseif(NOT "${${e}_plural}" STREQUAL "" AND NOT "${${p}_plural}" STREQUAL "${${e}_plural}")
    string(CONCAT found "is marked with trn() with the plural \"${${e}_plural}\", but ${CATALOGUE} has it "
              "with the plural \"${${p}_plural}\"")
  endif()
  if(found STREQUAL "")
    if("${${e}_plural}" STREQUAL "")
      set(forms 1)
    else()
      set(forms 3)
    endif()
    math(EXPR last "${forms} - 1")
    if(NOT ${p}_forms EQUAL forms)
      set(found "has ${${p}_forms} Polish forms in ${CATALOGUE}, where Polish has ${forms}")
    else()
      foreach(i RANGE ${last})
        if("${${p}_str${i}}" STREQUAL "")
          set(found "has an empty Polish form in ${CATALOGUE}")
        endif()
      endforeach()
    endif()
  endif()
  if(found STREQUAL "" AND NOT "no-c-format" IN_LIST ${e}_flags
     AND NOT "no-c-format" IN_LIST ${p}_flags)
    if("c-format" IN_LIST ${e}_flags AND NOT "c-format" IN_LIST ${p}_flags)
      string(CONCAT found "holds a placeholder but is not flagged c-format in ${CATALOGUE}, so "
                "msgfmt --check-format does not compare its placeholders (add \"#, c-format\")")
    endif()
    # English and Polish use format()'s placeholders only; each Polish form
    # takes the arguments of the English (of the plural for the forms of
    # many, of either for the form of one, which may leave the number out).
    format_arguments("${${e}_id}" one bad)
    format_arguments("${${e}_plural}" many bad_plural)
    list(APPEND bad ${bad_plural})
    set(either ${one} ${many})
    list(REMOVE_DUPLICATES either)
    list(SORT either COMPARE NATURAL)
    if("${${e}_plural}" STREQUAL "")
      set(many "${one}")
    endif()
    math(EXPR last "${${p}_forms} - 1")
    foreach(i RANGE ${last})
      format_arguments("${${p}_str${i}}" polish bad_polish)
      list(APPEND bad ${bad_polish})
      if(i EQUAL 0 AND NOT "${${e}_plural}" STREQUAL "")
        set(beyond ${polish})
        if(either)
          list(REMOVE_ITEM beyond ${either})
        endif()
        if(beyond AND found STREQUAL "")
          shown_arguments("${either}" wanted)
          string(CONCAT found "takes arguments the English does not in its Polish msgstr[0] "
                    "\"${${p}_str0}\" (the English: ${wanted})")
        endif()
      elseif(NOT "${polish}" STREQUAL "${many}" AND found STREQUAL "")
        shown_arguments("${many}" wanted)
        shown_arguments("${polish}" got)
        if(${p}_forms EQUAL 1)
          set(form "msgstr")
        else()
          set(form "msgstr[${i}]")
        endif()
        string(CONCAT found "has other placeholders in its Polish ${form} \"${${p}_str${i}}\" "
                  "(${got}) than the English (${wanted})")
      endif()
    endforeach()
    if(bad)
      list(REMOVE_DUPLICATES bad)
      list(JOIN bad " " bad)
      string(CONCAT found "holds ${bad}, which i18n::format() does not replace: its placeholders are "
                "%s, %1$s, %2$s ... and %% for a percent sign")
    endif()
  endif()
  if(NOT found STREQUAL "")
    set(problems "${problems}  ${name} ${found}\n" PARENT_SCOPE)
  endif()
endfunction()

# Paths given relative to the folder the script runs in.
foreach(v CATALOGUE ROOT WORK)
  if(DEFINED ${v})
    get_filename_component(${v} "${${v}}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
endforeach()

if(MODE STREQUAL "msgfmt")
  need(MSGFMT CATALOGUE)
  need_tool(MSGFMT msgfmt)
  execute_process(COMMAND ${MSGFMT} --check --check-format -o /dev/null ${CATALOGUE}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgfmt --check --check-format finds faults in ${CATALOGUE} (above)")
  endif()
  message(STATUS "msgfmt --check --check-format: ${CATALOGUE} has no fault")
elseif(MODE STREQUAL "complete")
  need(XGETTEXT MSGCAT CATALOGUE ROOT DIRS WORK)
  need_tool(XGETTEXT xgettext)
  need_tool(MSGCAT msgcat)
  string(REPLACE "," ";" dirs "${DIRS}")
  set(files "")
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.cc ${ROOT}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  list(LENGTH files file_count)
  if(file_count EQUAL 0)
    message(FATAL_ERROR "no .cc or .h file under ${ROOT} in ${DIRS}")
  endif()
  file(MAKE_DIRECTORY ${WORK})
  list(JOIN files "\n" listed)
  file(WRITE ${WORK}/files.txt "${listed}\n")
  execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword --keyword=tr
            --keyword=trn:1,2 --no-wrap --force-po --files-from=${WORK}/files.txt
            --output=${WORK}/messages.pot
    WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext could not read the marked messages (above)")
  endif()
  # The catalogue as gettext writes it, so that its msgids and the
  # extracted ones have the same escapes.
  execute_process(COMMAND ${MSGCAT} --no-wrap --output-file=${WORK}/catalogue.po ${CATALOGUE}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgcat could not read ${CATALOGUE} (above)")
  endif()
  po_read(${WORK}/messages.pot pot)
  po_read(${WORK}/catalogue.po cat)

  set(problems "")
  foreach(key IN LISTS pot_keys)
    check_message(${key})
  endforeach()
  list(LENGTH pot_keys count)
  if(NOT problems STREQUAL "")
    message(FATAL_ERROR "messages marked for translation under ${DIRS} (${count} in all) "
                        "without a proper Polish form:\n${problems}Mark with tr() or trn(), give the Polish form in "
                        "${CATALOGUE}; see docs/design.md.")
  endif()
  message(STATUS "${count} messages marked for translation in ${file_count} files under "
                 "${DIRS}: each has its Polish form in ${CATALOGUE}")
else()
  message(FATAL_ERROR "po_check.cmake: -DMODE=msgfmt or -DMODE=complete")
endif()
