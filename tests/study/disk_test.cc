#include "study/disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "support/temp_tree.h"

namespace {

using testing_support::TempTree;

// Well above any process id a system hands out, so no process has it.
constexpr const char* kGonePid = "999999996";

#ifdef _WIN32
unsigned long own_pid() { return GetCurrentProcessId(); }

// A process that runs for as long as the test needs it: a copy of the test
// program, started suspended, so it does nothing until it is ended.
class RunningProcess {
 public:
  RunningProcess() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    if (CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                       &start, &info_)) {
      started_ = true;
    }
  }
  ~RunningProcess() {
    if (!started_) return;
    TerminateProcess(info_.hProcess, 0);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  unsigned long pid() const { return started_ ? info_.dwProcessId : 0; }

 private:
  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};
#else
unsigned long own_pid() { return static_cast<unsigned long>(getpid()); }

// A process that runs for as long as the test does: the one that started it.
class RunningProcess {
 public:
  unsigned long pid() const { return static_cast<unsigned long>(getppid()); }
};
#endif

std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DiskReplace, RemovesTheLeftoversOfSavesWhoseProcessIsGone) {
  TempTree tree;
  RunningProcess running;
  ASSERT_NE(running.pid(), 0u);
  std::string live = "staty.txt.new-" + std::to_string(running.pid());
  tree.write("home/staty.txt", "2\r\n");
  tree.write("home/staty.txt.new-" + std::string(kGonePid), "0 2\r\n");
  tree.write("home/staty.txt.new-" + std::to_string(own_pid()), "");
  tree.write("home/" + live, "1 2\r\n");
  // Names the program never writes are the user's.
  for (const char* mine : {"staty.txt.new-", "staty.txt.new-01", "staty.txt.new-5x",
                           "oprogramie.txt.new-999999996", "staty.txt.bak"}) {
    tree.write(std::string("home/") + mine, "x");
  }
  ASSERT_TRUE(disk::replace("home/staty.txt", "1 2\r\n"));
  EXPECT_EQ(tree.read("home/staty.txt"), "1 2\r\n");
  std::vector<std::string> expected = {"oprogramie.txt.new-999999996",
                                       "staty.txt",
                                       "staty.txt.bak",
                                       "staty.txt.new-",
                                       "staty.txt.new-01",
                                       "staty.txt.new-5x",
                                       live};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(tree.root() / "home"), expected);
}

TEST(DiskReplace, AFailedSaveRemovesNothing) {
  TempTree tree;
  tree.write("home/staty.txt.new-" + std::string(kGonePid), "0 2\r\n");
  // A folder where the file should be: the save cannot take its place.
  std::filesystem::create_directories(tree.root() / "home" / "staty.txt");
  EXPECT_FALSE(disk::replace("home/staty.txt", "1 2\r\n"));
  EXPECT_TRUE(tree.exists("home/staty.txt.new-" + std::string(kGonePid)));
}

#ifdef _WIN32
TEST(DiskReplace, KeepsTheFilesAttributes) {
  TempTree tree;
  tree.write("home/staty.txt", "0 2\r\n");
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesA("home/staty.txt", kept));
  ASSERT_TRUE(disk::replace("home/staty.txt", "1 2\r\n"));
  EXPECT_EQ(tree.read("home/staty.txt"), "1 2\r\n");
  EXPECT_EQ(GetFileAttributesA("home/staty.txt") & kept, kept);
  EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
}

TEST(DiskReplace, LeavesAReadOnlyFileAlone) {
  TempTree tree;
  tree.write("home/staty.txt", "0 2\r\n");
  ASSERT_TRUE(SetFileAttributesA("home/staty.txt", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(disk::can_replace("home/staty.txt"));
  EXPECT_FALSE(disk::replace("home/staty.txt", "1 2\r\n"));
  SetFileAttributesA("home/staty.txt", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(tree.read("home/staty.txt"), "0 2\r\n");
  EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
}
#endif

}  // namespace
