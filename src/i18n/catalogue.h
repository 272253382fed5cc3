// A catalogue of Polish messages: a table the build generates from a .po
// file (cmake/po_to_cc.cmake), looked up by the English text. Only entries
// with a whole translation are in a table: no fuzzy one, none with an empty
// form, no header.
#pragma once

#include <string_view>
#include <unordered_map>

namespace i18n {

// One message of a table, as the .po file has it.
struct Message {
  const char* english;         // msgid; nullptr ends a table
  const char* english_plural;  // msgid_plural, nullptr for a message without plural forms
  const char* polish[3];       // msgstr, or msgstr[0] to msgstr[2] by polish_plural_form()
};

// The table of po/pl.po, generated at build time.
extern const Message kPolishMessages[];

class Catalogue {
 public:
  // Over `table`, up to its entry whose english is nullptr; the table outlives
  // the catalogue (a generated one lives as long as the program).
  explicit Catalogue(const Message* table);

  // The Polish form of `english`, or `english` itself when the catalogue has
  // none (or has it with plural forms only).
  const char* text(const char* english) const;

  // The Polish form of the plural message `one`/`many` for n; without one
  // (or with it as a message without plural forms), `one` for n == 1 and
  // `many` for any other n.
  const char* plural(const char* one, const char* many, long n) const;

 private:
  std::unordered_map<std::string_view, const Message*> by_english_;
};

}  // namespace i18n
