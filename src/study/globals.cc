#include "study/globals.h"

#include <cstring>

// Defined in one unit so they are created in this order and destroyed in the
// reverse one.
TextFile plik;
std::string s;
std::string s1;
std::string s2;
std::string s3;
// Zero-initialised before any code runs.
ProgressTable t;
ProgressTable t_file;
bool t_read = false;
bool t_pending = false;

void reset_program_state() {
  plik.close();
  plik.input().clear_state();
  s.clear();
  s1.clear();
  s2.clear();
  s3.clear();
  std::memset(t, 0, sizeof t);
  std::memset(t_file, 0, sizeof t_file);
  t_read = false;
  t_pending = false;
}
