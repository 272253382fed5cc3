// The tools' messages in the user's language: mark each English text with
// tr() or trn() where it is shown, and give its Polish form in po/pl.po (the
// tests check that every marked message has one). A message takes its
// values through format() (format.h), never by joining strings, so that a
// translation can put them where Polish needs them.
#pragma once

#include "i18n/language.h"

namespace i18n {

// The language of the messages: system_language(), asked at the first call
// and kept for the process, unless a test has set one.
Language language();

// The message `english` in the language: its Polish form when the language
// is Polish and po/pl.po has one, else `english` itself. The text returned
// lives as long as the program (or as `english`), so it may be kept.
// `english` is a string literal, so that xgettext finds it for the test
// that every marked message has its Polish form.
const char* tr(const char* english);

// The plural message `one`/`many` for the number n: in English `one` for
// n == 1 and `many` for any other n; in Polish the form polish_plural_form(n)
// of its entry, or the English when there is none. As long-lived as tr()'s.
const char* trn(const char* one, const char* many, long n);

// For tests only: makes language() return `language` from now on in this
// process, whatever the user's settings.
void set_language_for_tests(Language language);

}  // namespace i18n
