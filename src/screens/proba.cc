#include "screens/proba.h"

#include <string>

#include "console/console.h"
#include "exercise/scoring.h"
#include "screens/layout.h"
#include "study/content.h"
#include "study/globals.h"

void proba(std::string path) {
  console::clear();
  console::write("\n  (ABY ZAKONCZYC NAPISZ: KONIEC)\n");

  // The model: each stored line up to its first '/'. Lines are normalised as
  // they come, since only the joined text is compared.
  std::string model;
  plik.open_read(path);
  while (plik.get_line(s)) append_normalised(model, model_line(s));
  plik.close();

  console::write("\n");
  console::write(screens::kFrameTop);

  // The attempt: every typed line, whole, up to the end word (kEndWord) alone on a line. An
  // end of input ends it too, with what was typed so far.
  std::string attempt;
  for (;;) {
    console::write(screens::kFrameIndent);
    if (!console::line(s) || is_end_line(s)) break;
    append_normalised(attempt, s);
  }

  console::write(screens::kFrameBottom);

  Score r = score(model, attempt);
  if (r.correct) {
    console::write("\n  ALGORYTM ZAPISANY POPRAWNIE!\n");
  } else {
    console::write("\n  NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!\n");
    switch (r.length) {
      case LengthVerdict::kTooShort:
        console::write("\n  * JEST ZBYT KROTKI!\n");
        break;
      case LengthVerdict::kTooLong:
        console::write("\n  * JEST ZA DLUGI!\n");
        break;
      case LengthVerdict::kMatches:
        console::write("\n  * DLUGOSC ALGORYTMU SIE ZGADZA\n");
        break;
    }
    console::write("  * POPRAWNYCH ZNAKOW: " + std::to_string(r.matching) + " / " +
                   std::to_string(r.model_length) + " (" + std::to_string(r.percent) + " %)");
  }
  console::write("\n\n  (WCISNIJ DOWOLNY KLAWISZ)");
  console::key();
}
