// The program-wide objects, created in this order before the menus start and
// destroyed in the reverse order after they end.
#pragma once

#include <string>

#include "study/progress.h"
#include "study/text_file.h"

// The one file stream, used for every file; closed whenever a screen waits.
extern TextFile plik;
// The line buffer: the exercise and the information screens read into it.
extern std::string s;
// The topic directory of the current topic; set by the list screen.
extern std::string s1;
// The list file path of the current topic; set by the list screen.
extern std::string s2;
// The algorithm number in decimal; set by the algorithm screen.
extern std::string s3;
// The progress table; all zeros until the first list screen loads it.
extern ProgressTable t;
// The table as the progress file held it at the last load or save that
// read or wrote it whole: what a save tells this copy's own changes by.
extern ProgressTable t_file;
// Whether the last load read the progress file whole (or found none): only
// then is `t` saved over the file. Set by the load.
extern bool t_read;
// Whether `t` holds changes a save could not write because another held
// the file's turn: the next load keeps them, and the next save writes them.
extern bool t_pending;

// Puts every program-wide object back as at start-up: the stream closed with
// no state, the texts empty, the table all zeros. For tests and fuzzing,
// which run many sessions in one process.
void reset_program_state();
