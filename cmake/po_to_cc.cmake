# Turns a Polish .po catalogue into C++: the table of i18n::Message that
# i18n::Catalogue looks its messages up in (src/i18n/catalogue.h). Run at
# build time by algorytmy_catalogue() (cmake/catalogue.cmake), with
#   cmake -DPO=FILE.po -DOUT=FILE.cc -DNAME=kTable [-DSHOWN=name] -P po_to_cc.cmake
# The table holds each entry with a whole translation; a fuzzy entry, one
# with an empty msgstr (or msgstr[N]) and the header are left out, so that
# their messages stay English, as with gettext. The header must say UTF-8
# and state the plural rule that i18n::polish_plural_form() implements.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/po_read.cmake)

foreach(v PO OUT NAME)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "po_to_cc.cmake needs -D${v}=...")
  endif()
endforeach()
if(NOT NAME MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
  message(FATAL_ERROR "po_to_cc.cmake: NAME must be a C++ name, not ${NAME}")
endif()
if(NOT DEFINED SHOWN)
  set(SHOWN "${PO}")
endif()

po_read("${PO}" po)

# The header: UTF-8, and the plural rule of polish_plural_form() (src/i18n/plural.cc),
# compared without blanks.
set(polish_plural_forms
    "nplurals=3;plural=(n==1?0:n%10>=2&&n%10<=4&&(n%100<10||n%100>=20)?1:2);")
if(NOT DEFINED po_header)
  message(FATAL_ERROR "${PO}: no header (the entry of msgid \"\")")
endif()
if(NOT po_header MATCHES "Content-Type:[^\\\\]*charset=[Uu][Tt][Ff]-8")
  message(FATAL_ERROR "${PO}: the header must say \"Content-Type: text/plain; charset=UTF-8\"")
endif()
if(NOT po_header MATCHES "Plural-Forms:([^\\\\]*)")
  message(FATAL_ERROR "${PO}: the header has no Plural-Forms")
endif()
string(REGEX REPLACE "[ \t]" "" stated "${CMAKE_MATCH_1}")
if(NOT stated STREQUAL polish_plural_forms)
  message(FATAL_ERROR "${PO}: the header's Plural-Forms is not Polish's as the program "
                      "implements it (i18n::polish_plural_form): ${polish_plural_forms}")
endif()

# A literal whose "??" gettext's reader takes as two question marks but a
# C++ compiler may warn about as a trigraph: split between the two.
function(no_trigraphs var)
  set(text "${${var}}")
  while(text MATCHES "\\?\\?")
    string(REPLACE "??" "?\" \"?" text "${text}")
  endwhile()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

set(rows "")
set(count 0)
foreach(key IN LISTS po_keys)
  set(p po_${key})
  if("fuzzy" IN_LIST ${p}_flags)
    continue()
  endif()
  if("${${p}_plural}" STREQUAL "")
    set(wanted 1)
  else()
    set(wanted 3)
  endif()
  if(NOT ${p}_forms EQUAL wanted)
    message(FATAL_ERROR "${PO}:${${p}_line}: ${${p}_forms} forms of a message where Polish has "
                        "${wanted}")
  endif()
  # The forms as one string, not a list: a message may hold a ";".
  set(whole TRUE)
  set(polish "")
  foreach(i RANGE 2)
    if(i GREATER 0)
      string(APPEND polish ", ")
    endif()
    if(i LESS wanted)
      if("${${p}_str${i}}" STREQUAL "")
        set(whole FALSE)
      endif()
      string(APPEND polish "${${p}_str${i}_cc}")
    else()
      string(APPEND polish "nullptr")
    endif()
  endforeach()
  if(NOT whole)
    continue()
  endif()
  set(plural "${${p}_plural_cc}")
  if(plural STREQUAL "")
    set(plural "nullptr")
  endif()
  set(row "    {${${p}_id_cc}, ${plural}, {${polish}}},\n")
  no_trigraphs(row)
  string(APPEND rows "${row}")
  math(EXPR count "${count} + 1")
endforeach()

set(text "// Generated from ${SHOWN} by cmake/po_to_cc.cmake (messages: ${count}).
// Edit the catalogue, not this file.
#include \"i18n/catalogue.h\"

namespace i18n {

extern const Message ${NAME}[];
const Message ${NAME}[] = {
${rows}    {nullptr, nullptr, {nullptr, nullptr, nullptr}},
};

}  // namespace i18n
")
file(WRITE "${OUT}" "${text}")
