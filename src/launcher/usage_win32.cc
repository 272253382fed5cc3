#include "i18n/translate.h"
#include "launcher/usage.h"

namespace launcher {

const char* own_copy_places() {
  return i18n::tr(
      // xgettext:no-c-format (the "%" of %APPDATA% is no placeholder)
      "    %APPDATA%\\algorytmy,\n"
      "    or CLASSDIR\\USER when a class folder is set (ALGORYTMY_CLASSDIR, or\n"
      "    classdir.txt beside algorytmy.exe).\n"
      "The unpacked zip's own folder is used as it is where you can write it.\n");
}

}  // namespace launcher
