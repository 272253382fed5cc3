/*
 * The POSIX lines of the own-copy places, translated; usage() sets them at its %s.
 */
#include "i18n/translate.h"
#include "launcher/usage.h"

namespace launcher {

const char* own_copy_places() {
  return i18n::tr(
      "    $XDG_DATA_HOME/algorytmy (~/.local/share/algorytmy),\n"
      "    or CLASSDIR/USER when a class folder is set (ALGORYTMY_CLASSDIR, or\n"
      "    /etc/algorytmy/classdir).\n");
}

}  // namespace launcher
