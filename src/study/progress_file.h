// The progress table `t` and the progress file: the load the list screen
// calls on entry and the save the algorithm screen calls after each toggle,
// both through `plik`, which is closed before and after.
#pragma once

#include "study/disk.h"

// How the progress file is saved: its load reads blanks as nothing, so a
// rewrite in place grows it with blanks first.
inline constexpr disk::SaveOptions kProgressSave = {.blanks_first = true};

// Loads all of `t` from the progress file. Returns whether it read the
// file whole, or found none (a tree where nothing is learned yet); after
// any other failure (a file that cannot be opened or read) the table holds
// what could be read, and no save writes it over the file until a load
// succeeds. Changes a save could not write for want of its turn are kept.
bool tabela();

// Writes all of `t` to the progress file, replacing it, when the last load
// read it whole: under the save's turn, over the marks the file holds then,
// so that marks another copy saved meanwhile are kept beside this copy's
// own changes. Where the turn never comes, the changes stay in `t` for the
// next save.
void save_progress();
