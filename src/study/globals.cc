#include "study/globals.h"

// Defined in one unit so they are created in this order and destroyed in the
// reverse one.
TextFile plik;
std::string s;
std::string s1;
std::string s2;
std::string s3;
// Zero-initialised before any code runs.
ProgressTable t;
