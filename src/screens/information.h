#pragma once

// The information screen about the program: kAboutProgramLines lines of its
// file (study/content.h).
void oprogramie();
// The information screen about the author: kAboutAuthorLines lines of its
// file.
void oautorze();
