// The progress table `t` and the progress file: the load the list screen
// calls on entry and the save the algorithm screen calls after each toggle,
// both through `plik`, which is closed before and after.
#pragma once

// Loads all of `t` from the progress file.
void tabela();

// Writes all of `t` to the progress file, replacing it.
void save_progress();
