#include "launcher/own_copy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/files.h"
#include "launcher/follow_titles.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "study/content.h"
#include "study/titles_record.h"
#include "support/failing_disk.h"
#include "support/temp_tree.h"
#include "system/lock.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FailingDisk;
using testing_support::TempTree;

const std::string kFirst = std::string(kTopicTitles[0]);
const std::string kThird = std::string(kTopicTitles[2]);

// A list file's bytes for `titles`.
std::string list_of(const std::vector<std::string>& titles) {
  std::string text = std::to_string(titles.size()) + "\r\n";
  for (const std::string& title : titles) text += title + "\r\n";
  return text;
}

// A tree under `folder` whose first and third topics list `first` and
// `third`, each algorithm file naming its title.
void make_source(const TempTree& temp, const std::string& folder,
                 const std::vector<std::string>& first, const std::vector<std::string>& third,
                 const std::string& about = "O PROGRAMIE\r\n") {
  for (const auto& [topic, titles] : {std::pair{kFirst, first}, std::pair{kThird, third}}) {
    std::string dir = folder + "/algorithm/" + topic;
    temp.write(dir + "/list.txt", list_of(titles));
    for (std::size_t k = 0; k < titles.size(); ++k) {
      temp.write(dir + "/" + std::to_string(k + 1) + ".txt", "// " + titles[k] + "\r\n");
    }
  }
  temp.write(folder + "/home/oprogramie.txt", about);
  temp.write(folder + "/home/oautorze.txt", "O AUTORZE\r\n");
}

// The files of a folder, relative, with their bytes, for comparing trees.
std::map<std::string, std::string> files_of(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(folder).generic_string()] =
          launcher::read_file(entry.path()).value_or("<unreadable>");
    }
  }
  return files;
}

TEST(OwnCopy, TheFirstStartMakesAWholeCopyWithNoMarks) {
  TempTree temp;
  make_source(temp, "src", {"A", "B", "C"}, {"X"});
  temp.write("src/home/staty.txt", "1 1 1 2\r\n2\r\n2\r\n1 2\r\n2\r\n2\r\n");  // not the user's
  temp.write("src/.stamp", "1.0 abc\n");
  launcher::CopyOutcome outcome =
      launcher::update_copy(temp.root() / "src", true, temp.root() / "copy");
  ASSERT_TRUE(outcome.ok) << outcome.problem;
  EXPECT_TRUE(outcome.made);
  EXPECT_EQ(files_of(temp.root() / "src/algorithm"), files_of(temp.root() / "copy/algorithm"));
  EXPECT_EQ(temp.read("copy/home/oprogramie.txt"), "O PROGRAMIE\r\n");
  EXPECT_EQ(temp.read("copy/home/staty.txt"), "0 0 0 2\r\n2\r\n0 2\r\n2\r\n2\r\n2\r\n");
  EXPECT_EQ(temp.read("copy/.stamp"), "1.0 abc\n");
  EXPECT_TRUE(temp.exists("copy/home/tytuly.txt"));

  // The next start changes nothing.
  fs::file_time_type before = fs::last_write_time(temp.root() / "copy/home/staty.txt");
  outcome = launcher::update_copy(temp.root() / "src", true, temp.root() / "copy");
  ASSERT_TRUE(outcome.ok);
  EXPECT_FALSE(outcome.made);
  EXPECT_EQ(fs::last_write_time(temp.root() / "copy/home/staty.txt"), before);
}

TEST(OwnCopy, AnUpdateKeepsEachMarkOnItsTitle) {
  TempTree temp;
  make_source(temp, "src", {"A", "B", "C", "D"}, {"X", "Y"});
  temp.write("src/.stamp", "1\n");
  fs::path src = temp.root() / "src", copy = temp.root() / "copy";
  ASSERT_TRUE(launcher::update_copy(src, true, copy).ok);
  // The user marks B and D, and Y; a file of their own stays in home/.
  temp.write("copy/home/staty.txt", "0 1 0 1 2\r\n2\r\n0 1 2\r\n2\r\n2\r\n2\r\n");
  temp.write("copy/home/notatki.txt", "MOJE\r\n");

  // The new version: D moves first, B is gone, N is new; Y moves; a new text.
  fs::remove_all(src / "algorithm");
  make_source(temp, "src", {"D", "A", "N", "C"}, {"Y", "X", "Z"}, "NOWY TEKST\r\n");
  temp.write("src/.stamp", "2\n");
  temp.write("copy/.algorithm.new-99/leftover.txt", "cut short");
  launcher::CopyOutcome outcome = launcher::update_copy(src, true, copy);
  ASSERT_TRUE(outcome.ok) << outcome.problem;
  EXPECT_FALSE(outcome.made);
  EXPECT_EQ(outcome.dropped, 1);
  EXPECT_EQ(temp.read("copy/home/staty.txt"), "1 0 0 0 2\r\n2\r\n1 0 0 2\r\n2\r\n2\r\n2\r\n");
  EXPECT_EQ(files_of(src / "algorithm"), files_of(copy / "algorithm"));
  EXPECT_EQ(temp.read("copy/home/oprogramie.txt"), "NOWY TEKST\r\n");
  EXPECT_EQ(temp.read("copy/home/notatki.txt"), "MOJE\r\n");
  EXPECT_EQ(temp.read("copy/.stamp"), "2\n");
  EXPECT_FALSE(temp.exists("copy/.algorithm.new-99"));
  for (const auto& entry : fs::directory_iterator(copy)) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "algorithm" || name == "home" || name == ".stamp" || name == ".lock")
        << name;
  }
}

TEST(OwnCopy, ACopyWithoutARecordTakesItsMarksAsMadeAgainstItsOwnLists) {
  // A copy made before the titles were recorded (by the earlier launcher).
  TempTree temp;
  make_source(temp, "copy", {"A", "B"}, {});
  temp.write("copy/home/staty.txt", "0 1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  temp.write("copy/.stamp", "1\n");
  make_source(temp, "src", {"B", "A"}, {});
  temp.write("src/.stamp", "2\n");
  launcher::CopyOutcome outcome =
      launcher::update_copy(temp.root() / "src", true, temp.root() / "copy");
  ASSERT_TRUE(outcome.ok) << outcome.problem;
  EXPECT_EQ(temp.read("copy/home/staty.txt"), "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

TEST(OwnCopy, ATreeWithoutAStampIsComparedByItsContent) {
  TempTree temp;
  make_source(temp, "src", {"A"}, {});
  fs::path src = temp.root() / "src";
  std::string first = launcher::tree_stamp(src, true);
  EXPECT_EQ(first, launcher::tree_stamp(src, true));
  temp.write("src/home/staty.txt", "1 2\r\n");  // the marks are no part of it
  EXPECT_EQ(first, launcher::tree_stamp(src, true));
  temp.write("src/algorithm/" + kFirst + "/1.txt", "int a;\r\n");
  EXPECT_NE(first, launcher::tree_stamp(src, true));
  // A stale stamp file counts only where it is asked for.
  temp.write("src/.stamp", "old\n");
  EXPECT_EQ(launcher::tree_stamp(src, true), "old\n");
  EXPECT_NE(launcher::tree_stamp(src, false), "old\n");
}

TEST(OwnCopy, ParallelStartsLeaveOneWholeCopyAndEveryMark) {
  TempTree temp;
  make_source(temp, "src", {"A", "B", "C"}, {"X", "Y"});
  temp.write("src/.stamp", "1\n");
  fs::path src = temp.root() / "src", copy = temp.root() / "copy";
  auto twenty_starts = [&] {
    std::vector<std::thread> starts;
    std::vector<launcher::CopyOutcome> outcomes(20);
    for (auto& outcome : outcomes) {
      starts.emplace_back([&] { outcome = launcher::update_copy(src, true, copy); });
    }
    for (auto& start : starts) start.join();
    int made = 0, dropped = 0;
    for (const auto& outcome : outcomes) {
      EXPECT_TRUE(outcome.ok) << outcome.problem;
      made += outcome.made;
      dropped += outcome.dropped;
    }
    return std::pair{made, dropped};
  };
  EXPECT_EQ(twenty_starts(), (std::pair{1, 0}));
  EXPECT_EQ(files_of(src / "algorithm"), files_of(copy / "algorithm"));

  temp.write("copy/home/staty.txt", "1 0 1 2\r\n2\r\n0 1 2\r\n2\r\n2\r\n2\r\n");
  fs::remove_all(src / "algorithm");
  make_source(temp, "src", {"C", "B", "A"}, {"Y", "X"});
  temp.write("src/.stamp", "2\n");
  EXPECT_EQ(twenty_starts(), (std::pair{0, 0}));
  EXPECT_EQ(files_of(src / "algorithm"), files_of(copy / "algorithm"));
  EXPECT_EQ(temp.read("copy/home/staty.txt"), "1 0 1 2\r\n2\r\n1 0 2\r\n2\r\n2\r\n2\r\n");
}

#ifndef _WIN32
// Linux exchanges the two folders in one step; Windows has no such call,
// and its list is missing for a moment there.
TEST(OwnCopy, AProgramReadingTheCopyDuringUpdatesAlwaysFindsAWholeList) {
  TempTree temp;
  fs::path src = temp.root() / "src", copy = temp.root() / "copy";
  const std::vector<std::string> versions[] = {{"A", "B", "C"}, {"C", "B", "A", "D"}};
  make_source(temp, "src", versions[0], {});
  temp.write("src/.stamp", "0\n");
  ASSERT_TRUE(launcher::update_copy(src, true, copy).ok);

  std::atomic<bool> done = false;
  int whole = 0, broken = 0;
  std::thread program([&] {
    while (!done) {
      std::optional<std::string> list =
          launcher::read_file(copy / "algorithm" / kFirst / "list.txt");
      bool known = list == list_of(versions[0]) || list == list_of(versions[1]);
      (known ? whole : broken) += 1;
    }
  });
  for (int update = 1; update <= 30; ++update) {
    fs::remove_all(src / "algorithm");
    make_source(temp, "src", versions[update % 2], {});
    temp.write("src/.stamp", std::to_string(update) + "\n");
    ASSERT_TRUE(launcher::update_copy(src, true, copy).ok);
  }
  done = true;
  program.join();
  EXPECT_GT(whole, 0);
  EXPECT_EQ(broken, 0);
}
#endif

// A program running in the copy holds its lock shared: an update waits for
// a later start, and a second start meanwhile gets the copy as it is, whole
// and with its marks where they were; the next start with no program
// running makes the update.
TEST(OwnCopy, AnUpdateNeverMeetsAProgramRunningInTheCopy) {
  TempTree temp;
  make_source(temp, "src", {"A", "B"}, {});
  temp.write("src/.stamp", "1\n");
  fs::path src = temp.root() / "src", copy = temp.root() / "copy";
  launcher::CopyOutcome first = launcher::update_copy(src, true, copy);
  ASSERT_TRUE(first.ok) << first.problem;
  EXPECT_TRUE(first.lock.held());
  temp.write("copy/home/staty.txt", "0 1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  std::map<std::string, std::string> before = files_of(copy);

  fs::remove_all(src / "algorithm");
  make_source(temp, "src", {"B", "A"}, {});
  temp.write("src/.stamp", "2\n");
  launcher::CopyOutcome second = launcher::update_copy(src, true, copy);
  ASSERT_TRUE(second.ok) << second.problem;
  EXPECT_TRUE(second.deferred);
  EXPECT_EQ(files_of(copy), before);

  // Both programs end; the next start updates, each mark on its title.
  first.lock.release();
  second.lock.release();
  launcher::CopyOutcome third = launcher::update_copy(src, true, copy);
  ASSERT_TRUE(third.ok) << third.problem;
  EXPECT_FALSE(third.deferred);
  EXPECT_EQ(temp.read("copy/.stamp"), "2\n");
  EXPECT_EQ(temp.read("copy/home/staty.txt"), "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
}

// Any call of the file system failing during an update leaves a copy that
// the next start finishes with every mark on its title; a failed read of
// the marks is never taken for no marks.
TEST(OwnCopy, AnUpdateCutShortByAnyFailedCallIsFinishedByTheNextStart) {
  const FailingDisk::Call calls[] = {FailingDisk::kOpenToRead,   FailingDisk::kRead,
                                     FailingDisk::kOpenExisting, FailingDisk::kTakeTurn,
                                     FailingDisk::kCreate,       FailingDisk::kWrite,
                                     FailingDisk::kFlush,        FailingDisk::kClose,
                                     FailingDisk::kRename,       FailingDisk::kMakeFolder};
  const std::string marked = "0 1 0 1 2\r\n2\r\n0 1 2\r\n2\r\n2\r\n2\r\n";
  const std::string carried = "1 0 0 0 2\r\n2\r\n1 0 0 2\r\n2\r\n2\r\n2\r\n";
  auto prepare = [&](const TempTree& temp) {
    make_source(temp, "src", {"A", "B", "C", "D"}, {"X", "Y"});
    temp.write("src/.stamp", "1\n");
    ASSERT_TRUE(launcher::update_copy(temp.root() / "src", true, temp.root() / "copy").ok);
    temp.write("copy/home/staty.txt", marked);
    fs::remove_all(temp.root() / "src/algorithm");
    make_source(temp, "src", {"D", "A", "N", "C"}, {"Y", "X", "Z"});
    temp.write("src/.stamp", "2\n");
  };
  for (FailingDisk::Call call : calls) {
    int count = 0;
    {
      TempTree temp;
      prepare(temp);
      FailingDisk counting;
      ASSERT_TRUE(launcher::update_copy(temp.root() / "src", true, temp.root() / "copy").ok);
      count = counting.seen(call);
    }
    for (int nth = 1; nth <= count; ++nth) {
      SCOPED_TRACE(std::string(FailingDisk::kNames[call]) + " " + std::to_string(nth));
      TempTree temp;
      prepare(temp);
      fs::path src = temp.root() / "src", copy = temp.root() / "copy";
      {
        FailingDisk failing(call, nth);
        launcher::CopyOutcome cut = launcher::update_copy(src, true, copy);
        EXPECT_TRUE(failing.failed());
        // Whatever it says, the marks are the old ones or the carried ones.
        std::string now = temp.read("copy/home/staty.txt");
        EXPECT_TRUE(now == marked || now == carried) << now;
        if (cut.ok) {
          EXPECT_EQ(now, carried);
        }
      }
      launcher::CopyOutcome next = launcher::update_copy(src, true, copy);
      ASSERT_TRUE(next.ok) << next.problem;
      EXPECT_EQ(temp.read("copy/home/staty.txt"), carried);
      EXPECT_EQ(files_of(src / "algorithm"), files_of(copy / "algorithm"));
      EXPECT_EQ(temp.read("copy/.stamp"), "2\n");
      for (const auto& entry : fs::directory_iterator(copy)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "algorithm" || name == "home" || name == ".stamp" || name == ".lock")
            << name;
      }
    }
  }
}

#ifndef _WIN32
// What the launcher makes in a copy is the user's alone, whatever the umask
// and whatever the source's permissions: folders 750, files 640.
TEST(OwnCopy, EverythingMadeInACopyKeepsOthersOut) {
  for (mode_t mask : {mode_t{0}, mode_t{077}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    TempTree temp;
    make_source(temp, "src", {"A"}, {});
    temp.write("src/.stamp", "1\n");
    fs::permissions(temp.root() / "src/home/oprogramie.txt", fs::perms::all);
    mode_t before = umask(mask);
    launcher::CopyOutcome outcome =
        launcher::update_copy(temp.root() / "src", true, temp.root() / "copy");
    umask(before);
    ASSERT_TRUE(outcome.ok) << outcome.problem;
    for (const auto& entry : fs::recursive_directory_iterator(temp.root() / "copy")) {
      auto mode = entry.symlink_status().permissions();
      SCOPED_TRACE(entry.path().string());
      if (entry.path().filename() == ".lock") {
        EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write);
      } else if (entry.is_directory()) {
        EXPECT_EQ(mode, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
      } else {
        EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      }
    }
  }
}

// A link planted in a copy (where only someone who could write there could
// plant it) is never followed: the launcher writes nothing through it.
TEST(OwnCopy, ALinkInTheCopyIsNeverWrittenThrough) {
  TempTree temp;
  make_source(temp, "src", {"A"}, {});
  temp.write("src/.stamp", "1\n");
  temp.write("elsewhere/staty.txt", "mine\n");
  fs::create_directories(temp.root() / "copy/home");
  fs::create_symlink(temp.root() / "elsewhere/staty.txt", temp.root() / "copy/home/staty.txt");
  launcher::CopyOutcome outcome =
      launcher::update_copy(temp.root() / "src", true, temp.root() / "copy");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(temp.read("elsewhere/staty.txt"), "mine\n");
}
#endif

TEST(PortableFolder, ANewerZipUnpackedOverItKeepsEachMarkOnItsTitle) {
  TempTree temp;
  make_source(temp, "zip", {"A", "B", "C"}, {});
  fs::path zip = temp.root() / "zip";
  // The first start records the titles; no progress file is made.
  ASSERT_TRUE(launcher::keep_marks_in_place(zip).ok);
  EXPECT_FALSE(temp.exists("zip/home/staty.txt"));
  temp.write("zip/home/staty.txt", "0 0 1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  // Unpacked over: new lists and texts, the marks and the record stay.
  make_source(temp, "zip", {"C", "A"}, {});
  launcher::CopyOutcome outcome = launcher::keep_marks_in_place(zip);
  ASSERT_TRUE(outcome.ok) << outcome.problem;
  EXPECT_EQ(outcome.dropped, 0);
  EXPECT_EQ(temp.read("zip/home/staty.txt"), "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
  // Started again, nothing changes.
  fs::file_time_type before = fs::last_write_time(zip / "home/staty.txt");
  EXPECT_EQ(launcher::keep_marks_in_place(zip).dropped, 0);
  EXPECT_EQ(fs::last_write_time(zip / "home/staty.txt"), before);
}

TEST(PortableFolder, ACarryCutShortIsFinishedOrMadeAgain) {
  // The lists went from A B to B A with A marked; a start was cut short
  // after its journal (and, in the second case, after the marks too).
  for (bool marks_written : {false, true}) {
    SCOPED_TRACE(marks_written ? "after the marks" : "before the marks");
    TempTree temp;
    make_source(temp, "zip", {"A", "B"}, {});
    fs::path zip = temp.root() / "zip";
    ASSERT_TRUE(launcher::keep_marks_in_place(zip).ok);
    temp.write("zip/home/staty.txt", "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
    std::string old_record = temp.read("zip/home/tytuly.txt");
    make_source(temp, "zip", {"B", "A"}, {});
    ASSERT_TRUE(launcher::keep_marks_in_place(zip).ok);
    std::string carried = temp.read("zip/home/staty.txt");
    std::string journal_name = "zip/home/tytuly.txt.next";
    EXPECT_FALSE(temp.exists(journal_name));
    EXPECT_EQ(carried, "0 1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");

    // The state the cut left: the journal as the carry writes it, the old
    // record, and the old or the carried marks.
    temp.write(journal_name,
               launcher::Hash().add(carried).hex() + "\r\n" + temp.read("zip/home/tytuly.txt"));
    temp.write("zip/home/tytuly.txt", old_record);
    if (!marks_written) temp.write("zip/home/staty.txt", "1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n");
    launcher::CopyOutcome outcome = launcher::keep_marks_in_place(zip);
    ASSERT_TRUE(outcome.ok) << outcome.problem;
    EXPECT_EQ(temp.read("zip/home/staty.txt"), carried);
    EXPECT_FALSE(temp.exists(journal_name));
    EXPECT_EQ(parse_titles(temp.read("zip/home/tytuly.txt"))[0],
              (std::vector<std::string>{"B", "A"}));
  }
}

}  // namespace
