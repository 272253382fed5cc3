#include "study/progress_file.h"

#include "study/globals.h"
#include "study/progress.h"

bool tabela() {
  bool opened = plik.open_read(kProgressPath);
  ProgressTable read = {};
  load_rows(plik.input(), read);
  t_read = opened ? !plik.input().bad() : plik.missing();
  plik.close();
  if (t_pending && t_read) {
    // The changes no save could write yet, over what the file holds now.
    merge_changes(t_file, read, t);
  } else if (!t_pending) {
    copy_table(read, t);
  }
  if (t_read) copy_table(read, t_file);
  return t_read;
}

void save_progress() {
  if (!t_read) return;
  bool opened = plik.open_write(kProgressPath, kProgressSave);
  if (opened) {
    // Another copy may have saved since this one read the file.
    if (const auto& now = plik.previous()) {
      text::BytesInput file(*now);
      ProgressTable theirs = {};
      load_rows(file.in, theirs);
      merge_changes(t_file, theirs, t);
    }
    plik.write(format_rows(t));
  }
  bool busy = plik.busy();
  if (plik.close() && opened) {
    copy_table(t, t_file);
    t_pending = false;
  } else {
    t_pending = busy;
  }
}
