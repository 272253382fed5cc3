// Which plural form a number takes, in each language of the messages.
#pragma once

namespace i18n {

// The form of Polish for the number n, the index of its msgstr[]: 0 for 1
// ("plik"), 1 for 2-4, 22-24, 32-34 ... but not 12-14 ("pliki"), 2 for the
// rest ("plików"). The header of po/pl.po states the same rule as
// Plural-Forms, and the catalogue's generator checks that it does. A
// negative number takes the form of its magnitude.
int polish_plural_form(long n);

// The English form: 0 ("file") for 1, 1 ("files") for any other number.
int english_plural_form(long n);

}  // namespace i18n
