#include "study/disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#endif

#include "support/failing_disk.h"
#include "support/temp_tree.h"

namespace {

using testing_support::FailingDisk;
using testing_support::TempTree;

#ifdef _WIN32
unsigned long own_pid() { return GetCurrentProcessId(); }

// Well above any process id the system hands out, so no process has it.
std::string gone_pid() { return "999999996"; }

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

// The id of a process that has ended: a child, waited for. Within the
// system's range, as the sweep requires of its own leftovers.
std::string gone_pid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  int status;
  waitpid(child, &status, 0);
  return std::to_string(child);
}

// The system's largest process id and one past it.
unsigned long pid_max() {
  unsigned long max = 4194304;
  if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
    if (std::fscanf(f, "%lu", &max) != 1) max = 4194304;
    std::fclose(f);
  }
  return max;
}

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
  tree.write("home/staty.txt.new-" + gone_pid(), "0 2\r\n");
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
  std::string gone = "home/staty.txt.new-" + gone_pid();
  tree.write(gone, "0 2\r\n");
  // A folder where the file should be: the save cannot take its place.
  std::filesystem::create_directories(tree.root() / "home" / "staty.txt");
  EXPECT_FALSE(disk::replace("home/staty.txt", "1 2\r\n"));
  EXPECT_TRUE(tree.exists(gone));
}

// Every call a save makes may fail, on either route: the save then says so
// and the file holds the old content (the new one only when the last close
// failed, which tells of nothing undone), or it says it saved and holds the
// new one; and nothing of the save is left beside the file.
TEST(DiskReplace, AnyCallThatFailsLeavesTheOldContentOrTheNew) {
  const std::string old_bytes = "0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n";
  const std::string new_bytes = "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n";
  for (bool in_place : {false, true}) {
    for (int call = 0; call < FailingDisk::kCalls; ++call) {
      auto kind = static_cast<FailingDisk::Call>(call);
      int calls = 0;
      {
        // One save with nothing failed, to count the calls of this kind.
        TempTree tree;
        tree.write("home/staty.txt", old_bytes);
        if (in_place) std::filesystem::create_hard_link("home/staty.txt", "second-name");
        FailingDisk counting;
        ASSERT_TRUE(disk::replace("home/staty.txt", new_bytes));
        calls = counting.seen(kind);
      }
      for (int nth = 1; nth <= calls; ++nth) {
        SCOPED_TRACE(std::string(in_place ? "in place" : "by rename") + ", " +
                     FailingDisk::kNames[call] + " " + std::to_string(nth));
        TempTree tree;
        tree.write("home/staty.txt", old_bytes);
        if (in_place) std::filesystem::create_hard_link("home/staty.txt", "second-name");
        bool saved;
        {
          FailingDisk failing(kind, nth);
          saved = disk::replace("home/staty.txt", new_bytes);
          EXPECT_TRUE(failing.failed());
        }
        std::string now = tree.read("home/staty.txt");
        if (saved || (kind == FailingDisk::kClose && now == new_bytes)) {
          EXPECT_EQ(now, new_bytes);
        } else {
          EXPECT_EQ(now, old_bytes);
        }
        EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
        if (in_place) {
          EXPECT_EQ(tree.read("second-name"), tree.read("home/staty.txt"));
        }
      }
    }
  }
}

// The save's turn: the bytes the file holds when it comes are read under
// it, and a turn another save holds all the while fails the save, busy.
TEST(DiskSave, ReadsTheFileUnderItsTurnAndTellsABusyTurn) {
  TempTree tree;
  tree.write("home/staty.txt", "1 2\r\n");
  {
    disk::Save save("home/staty.txt");
    ASSERT_TRUE(save.ready());
    ASSERT_TRUE(save.old_bytes());
    EXPECT_EQ(*save.old_bytes(), "1 2\r\n");
    // A second save of the same file waits for this one's turn, in vain.
    disk::Save second("home/staty.txt");
    EXPECT_EQ(second.state(), disk::Save::State::kBusy);
    EXPECT_FALSE(second.commit("0 2\r\n"));
    EXPECT_TRUE(save.commit("0 0 2\r\n"));
  }
  EXPECT_EQ(tree.read("home/staty.txt"), "0 0 2\r\n");
  disk::Save none("home/other.txt");
  EXPECT_TRUE(none.ready());
  EXPECT_FALSE(none.old_bytes());
  {
    // On the in-place route (a second name), where nothing else is tried.
    std::filesystem::create_hard_link("home/staty.txt", "second-name");
    FailingDisk failing(FailingDisk::kWrite, 1);
    disk::Save save("home/staty.txt");
    ASSERT_TRUE(save.ready());
    EXPECT_FALSE(save.commit("1 2\r\n"));
    EXPECT_EQ(save.failure(), "injected: " + std::string(std::strerror(EIO)));
  }
  EXPECT_EQ(tree.read("home/staty.txt"), "0 0 2\r\n");
}

#ifndef _WIN32
// What the sweep never removes, though its name has the program's form:
// none is a file the program makes.
TEST(DiskReplace, TheSweepLeavesWhatIsNotItsOwnLeftover) {
  TempTree tree;
  tree.write("home/staty.txt", "2\r\n");
  tree.write("elsewhere", "mine");
  std::string gone = gone_pid();
  std::vector<std::string> kept;
  // Past the system's largest process id: no process ever had it.
  for (unsigned long past : {pid_max(), pid_max() + 1, 999999996ul}) {
    kept.push_back("staty.txt.new-" + std::to_string(past));
    tree.write("home/" + kept.back(), "x");
  }
  // A symbolic link and a FIFO, with the names of processes that are gone.
  std::string link = "staty.txt.new-" + gone;
  ASSERT_EQ(symlink("../elsewhere", ("home/" + link).c_str()), 0);
  kept.push_back(link);
  std::string fifo = "staty.txt.new-" + gone_pid();
  ASSERT_EQ(mkfifo(("home/" + fifo).c_str(), 0600), 0);
  kept.push_back(fifo);
  // Another user's file (root's tests give one away; others cannot).
  if (geteuid() == 0) {
    std::string theirs = "staty.txt.new-" + gone_pid();
    tree.write("home/" + theirs, "theirs");
    ASSERT_EQ(chown(("home/" + theirs).c_str(), 65534, 65534), 0);
    kept.push_back(theirs);
  }
  ASSERT_TRUE(disk::replace("home/staty.txt", "1 2\r\n"));
  kept.push_back("staty.txt");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names_in(tree.root() / "home"), kept);
  EXPECT_EQ(tree.read("elsewhere"), "mine");
}

// The temporary name taken already: by a FIFO, the save neither opens nor
// waits on it and rewrites the file in place; by a hard link to another
// file, that file is never written, and the name goes as a leftover does.
TEST(DiskReplace, ATakenTemporaryNameIsNeverWrittenThrough) {
  TempTree tree;
  std::string temp = "home/staty.txt.new-" + std::to_string(own_pid());
  tree.write("home/staty.txt", "0 2\r\n");
  struct stat before;
  ASSERT_EQ(stat("home/staty.txt", &before), 0);
  ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0);
  ASSERT_TRUE(disk::replace("home/staty.txt", "1 2\r\n"));
  EXPECT_EQ(tree.read("home/staty.txt"), "1 2\r\n");
  struct stat after;
  ASSERT_EQ(stat("home/staty.txt", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // in place
  EXPECT_TRUE(std::filesystem::is_fifo(temp));
  ASSERT_EQ(unlink(temp.c_str()), 0);

  tree.write("other.txt", "someone else's");
  ASSERT_EQ(link("other.txt", temp.c_str()), 0);
  ASSERT_TRUE(disk::replace("home/staty.txt", "0 2\r\n"));
  EXPECT_EQ(tree.read("home/staty.txt"), "0 2\r\n");
  EXPECT_EQ(tree.read("other.txt"), "someone else's");
  EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
}

// Nothing that is not a regular file is read or written, and nothing waits
// on one: a FIFO with no writer reads as a missing file, and a save to it
// fails at once.
TEST(DiskReplace, AFifoIsNeitherReadNorWrittenAndNothingWaits) {
  TempTree tree;
  std::filesystem::create_directories("home");
  ASSERT_EQ(mkfifo("home/staty.txt", 0600), 0);
  ASSERT_EQ(symlink("staty.txt", "home/link.txt"), 0);
  for (const char* path : {"home/staty.txt", "home/link.txt"}) {
    EXPECT_EQ(disk::open(path).source, nullptr) << path;
    EXPECT_FALSE(disk::Save(path).ready()) << path;
    EXPECT_FALSE(disk::replace(path, "1 2\r\n")) << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo("home/staty.txt"));
  EXPECT_EQ(disk::open("/dev/null").source, nullptr);
}

#ifdef __linux__
// A new file would lack the old one's extended attributes: the file is
// rewritten in place, and keeps them.
TEST(DiskReplace, KeepsExtendedAttributes) {
  TempTree tree;
  tree.write("home/staty.txt", "0 2\r\n");
  if (setxattr("home/staty.txt", "user.algorytmy", "keep", 4, 0) != 0) {
    GTEST_SKIP() << "this file system takes no user attributes";
  }
  ASSERT_TRUE(disk::replace("home/staty.txt", "1 0 2\r\n"));
  EXPECT_EQ(tree.read("home/staty.txt"), "1 0 2\r\n");
  char value[8] = {};
  EXPECT_EQ(getxattr("home/staty.txt", "user.algorytmy", value, sizeof value), 4);
  EXPECT_EQ(std::string(value), "keep");
  EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
}
#endif
#endif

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
  EXPECT_FALSE(disk::Save("home/staty.txt").ready());
  EXPECT_FALSE(disk::replace("home/staty.txt", "1 2\r\n"));
  SetFileAttributesA("home/staty.txt", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(tree.read("home/staty.txt"), "0 2\r\n");
  EXPECT_EQ(names_in(tree.root() / "home"), std::vector<std::string>{"staty.txt"});
}
#endif

}  // namespace
