// The order of a class register: pupils' names (UTF-8) in Polish
// alphabetical order. Pure: no locale, the same on every system.
#pragma once

#include <string_view>

namespace report {

// Whether the name `a` comes before `b`. Letter by letter in the order
// a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź ż,
// upper and lower case alike; a blank before every letter (it ends a word:
// "Nowak Jan" before "Nowakowski Piotr"); every other character after the
// letters, by code point (its lower case's, for the letters of Latin-1 and
// Latin Extended-A: é, ü, ő); bytes that are not UTF-8 after them all.
// Names equal so far: lower case before upper at the first place they
// differ, then byte by byte.
bool name_before(std::string_view a, std::string_view b);

}  // namespace report
