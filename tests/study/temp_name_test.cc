#include "study/temp_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TempName, IsTheFileNameAndTheProcessId) {
  EXPECT_EQ(disk::temp_name("home/staty.txt", 4711), "home/staty.txt.new-4711");
}

TEST(TempName, AnyFilesTempNameIsToldFromOtherNames) {
  struct Case {
    const char* entry;
    bool temp;
  } cases[] = {
      {"staty.txt.new-4711", true}, {".algorithm.new-99", true},
      {"a.new-1.new-2", true},  // the last marker counts
      {".new-4711", false},     // no file in front of the marker
      {"staty.txt.new-", false},    {"staty.txt.new-0123", false},
      {"staty.txt.new-12x", false}, {"staty.txt.new-4711.bak", false},
      {"staty.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(disk::is_temp_name(c.entry), c.temp) << c.entry;
}

TEST(TempName, OwnerIsFoundOnlyInTheProgramsOwnTempNames) {
  struct Case {
    const char* entry;
    unsigned long owner;
  } cases[] = {
      {"staty.txt.new-4711", 4711},
      {"staty.txt.new-1", 1},
      {"staty.txt.new-2147483647", 2147483647},
      // Not a process id: the user's own files, never removed.
      {"staty.txt.new-", 0},
      {"staty.txt.new-0", 0},
      {"staty.txt.new-0123", 0},
      {"staty.txt.new-12x", 0},
      {"staty.txt.new--5", 0},
      {"staty.txt.new-+5", 0},
      {"staty.txt.new-2147483648", 0},
      {"staty.txt.new-99999999999", 0},
      {"staty.txt.new-12 ", 0},
      // Another file's temp name, or something else altogether.
      {"staty.txt", 0},
      {"staty.txt.new", 0},
      {"staty.txt.old-4711", 0},
      {"xstaty.txt.new-4711", 0},
      {"oprogramie.txt.new-4711", 0},
      {"STATY.TXT.new-4711", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(disk::temp_owner(c.entry, "staty.txt"), c.owner) << c.entry;
  }
  // What temp_name writes, temp_owner reads back.
  EXPECT_EQ(disk::temp_owner("staty.txt.new-" + std::to_string(32768), "staty.txt"), 32768u);
}

}  // namespace
