#pragma once

// The information screen about the program: 15 lines of its file.
void oprogramie();
// The information screen about the author: 14 lines of its file.
void oautorze();
