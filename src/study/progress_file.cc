#include "study/progress_file.h"

#include "study/globals.h"
#include "study/progress.h"

void tabela() {
  plik.open_read(kProgressPath);
  load_rows(plik.input(), t);
  plik.close();
}

void save_progress() {
  plik.open_write(kProgressPath);
  plik.write(format_rows(t));
  plik.close();
}
