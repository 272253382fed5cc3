# The generator (cmake/po_to_cc.cmake) refuses a catalogue it cannot read
# as gettext would, naming the file and line, and writes no table:
#   cmake -DPO_TO_CC=cmake/po_to_cc.cmake -DWORK=FOLDER -P generator_refuses.cmake
# Each case is a catalogue of its own in FOLDER: a good header (lines 1-5),
# then the case's lines from line 7.
cmake_minimum_required(VERSION 3.25)

set(header [[
msgid ""
msgstr ""
"Language: pl\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"
]])

# Each case: a name, its catalogue, what the refusal says.
set(cases
  unterminated_string
  bad_escape
  bare_quote
  text_after_a_string
  context
  two_plural_forms
  forms_out_of_order
  plural_forms_without_plural
  duplicate
  no_msgstr
  msgstr_alone
  string_alone
  stray_line
  english_plural_rule
  not_utf8
  no_header)
set(unterminated_string_po "${header}\nmsgid \"Open\nmsgstr \"Otwarte\"\n")
set(unterminated_string_says ":7: a string in \"...\" should follow")
set(bad_escape_po "${header}\nmsgid \"a\\qb\"\nmsgstr \"x\"\n")
set(bad_escape_says ":7: a backslash that is not an escape of C")
set(bare_quote_po "${header}\nmsgid \"ok\"\nmsgstr \"say \"yes\"\"\n")
set(bare_quote_says ":8: a string in \"...\" should follow")
set(text_after_a_string_po "${header}\nmsgid \"ok\" more\nmsgstr \"x\"\n")
set(text_after_a_string_says ":7: a string in \"...\" should follow")
set(context_po "${header}\nmsgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"Otwórz\"\n")
set(context_says ":7: msgctxt: the tools' messages take no context")
set(two_plural_forms_po
    "${header}\nmsgid \"%s file\"\nmsgid_plural \"%s files\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n")
set(two_plural_forms_says ":7: 2 forms of a message where Polish has 3")
set(forms_out_of_order_po
    "${header}\nmsgid \"%s file\"\nmsgid_plural \"%s files\"\nmsgstr[1] \"a\"\nmsgstr[0] \"b\"\n")
set(forms_out_of_order_says ":9: msgstr\\[1\\] where msgstr\\[0\\] should come")
set(plural_forms_without_plural_po "${header}\nmsgid \"file\"\nmsgstr[0] \"plik\"\n")
set(plural_forms_without_plural_says ":8: msgstr\\[0\\] needs a msgid_plural")
set(duplicate_po "${header}\nmsgid \"Open\"\nmsgstr \"Otwórz\"\n\nmsgid \"Open\"\nmsgstr \"Otwarte\"\n")
set(duplicate_says ":10: msgid \"Open\" is there already, at line 7")
set(no_msgstr_po "${header}\nmsgid \"Open\"\n\nmsgid \"Close\"\nmsgstr \"Zamknij\"\n")
set(no_msgstr_says ":7: the entry has no msgstr")
set(msgstr_alone_po "${header}\nmsgstr \"Otwórz\"\n")
set(msgstr_alone_says ":7: msgstr without a msgid")
set(string_alone_po "${header}\n\"Otwórz\"\n")
set(string_alone_says ":7: a string with no msgid, msgid_plural or msgstr before it")
set(stray_line_po "${header}\nmsgid \"Open\"\nmsgstr \"Otwórz\"\nOtwórz\n")
set(stray_line_says ":9: not a line of a .po file: Otwórz")
string(REPLACE "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"
       "nplurals=2; plural=(n != 1);" english_plural_rule_po "${header}")
set(english_plural_rule_says "Plural-Forms is not Polish's")
string(REPLACE "UTF-8" "ISO-8859-2" not_utf8_po "${header}")
set(not_utf8_says "must say \"Content-Type: text/plain; charset=UTF-8\"")
set(no_header_po "msgid \"Open\"\nmsgstr \"Otwórz\"\n")
set(no_header_says "no header")

file(REMOVE_RECURSE ${WORK})
set(failed "")
foreach(case IN LISTS cases)
  set(po ${WORK}/${case}.po)
  set(cc ${WORK}/${case}.cc)
  file(WRITE ${po} "${${case}_po}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DPO=${po} -DOUT=${cc} -DNAME=kTable -P ${PO_TO_CC}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # The message may be wrapped over lines: compared with its blanks as one.
  string(REGEX REPLACE "[ \t\n]+" " " said "${output}")
  # A refusal that names a line names it after the file.
  set(says "${${case}_says}")
  if(says MATCHES "^:")
    set(says "${case}\\.po${says}")
  endif()
  if(status EQUAL 0 OR EXISTS ${cc})
    string(APPEND failed "${case}: not refused\n")
  elseif(NOT said MATCHES "${says}")
    string(APPEND failed "${case}: refused, but not with \"${says}\":\n${output}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "the generator takes what it should refuse:\n${failed}")
endif()
list(LENGTH cases count)
message(STATUS "the generator refuses each of the ${count} bad catalogues")
