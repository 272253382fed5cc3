/*
 * Tests launcher::choose_place and its helpers by building real folders under a TempTree. Each
 * test hands the rule a PlaceSetup and a write check that reports chosen paths as unwritable, so
 * protection is simulated without changing any permissions. A table of setups covers working in
 * place, copying the current or shipped tree into the data or class folder, and giving up with a
 * problem line. Further tests pin the notes' wording, the order in which the class-folder and
 * own-folder hooks are asked, copy_name, class_dir_setting and safe_component. The real checks in
 * launcher::sys run against actual folder permissions, with one test per platform.
 */
#include "launcher/place.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>

#include "launcher/system.h"
#include "support/temp_tree.h"
#include "text/file_name.h"

namespace {

namespace fs = std::filesystem;
using launcher::Place;
using testing_support::TempTree;

// The rule's view of permissions, for a test that runs as root: every
// existing path is writable but those listed as protected.
struct Protection {
  // Paths are stored as the test builds them, and the check normalizes the asked path lexically
  // before looking it up, so a path with "." or a trailing separator still matches.
  std::set<fs::path> paths;
  // The returned check refers to this Protection, so it is valid only while the Protection lives;
  // a temporary one is enough for a single choose_place call.
  launcher::WriteCheck check() const {
    return [this](const fs::path& path) { return paths.count(path.lexically_normal()) == 0; };
  }
};

// Two files, one under algorithm/ and one under home/, are what each setup here counts as a tree;
// the CRLF endings match the files' own format.
void make_tree(const TempTree& temp, const std::string& folder) {
  temp.write(folder + "/algorithm/ALGORYTMY NUMERYCZNE/list.txt", "0\r\n");
  temp.write(folder + "/home/oprogramie.txt", "O\r\n");
}

TEST(PlaceRule, ATableOfSetups) {
  // kCwd and kShipped mean working in that folder, the Copy kinds mean an own copy made from it,
  // and kNowhere means choose_place gives up.
  enum Where { kCwd, kCwdCopy, kShipped, kShippedCopy, kClassCopy, kNowhere };
  struct Case {
    const char* name;
    const char* cwd;           // the current folder, under the temporary folder
    bool cwd_tree;             // it holds a tree
    bool protect_cwd;          // its home/ and progress file are not writable
    bool portable;             // the shipped tree is a portable folder
    bool protect_shipped;      // the shipped tree's home/ is not writable
    bool no_shipped;           // the shipped tree is missing
    bool data;                 // HOME (or APPDATA) is set
    const char* class_dir;     // "": none
    bool protect_class;        // the class folder is not writable
    const char* data_blocker;  // a file put where a folder should be, or ""
    Where want;
    // How many notes choose_place must return; only the unwritable class folder expects one.
    int notes;
  } cases[] = {
      {"writable tree", "work", true, false, false, false, false, true, "", false, "", kCwd, 0},
      {"write-protected tree", "work", true, true, false, false, false, true, "", false, "",
       kCwdCopy, 0},
      {"the shipped tree as current folder", "shipped", true, false, false, false, false, true, "",
       false, "", kShippedCopy, 0},
      {"no tree", "work", false, false, false, false, false, true, "", false, "", kShippedCopy, 0},
      {"no tree anywhere", "work", false, false, false, false, true, true, "", false, "", kNowhere,
       0},
      {"unset HOME", "work", false, false, false, false, false, false, "", false, "", kNowhere, 0},
      {"unset HOME, a tree to use", "work", true, false, false, false, false, false, "", false, "",
       kCwd, 0},
      {"unset HOME, a protected tree", "work", true, true, false, false, false, false, "", false,
       "", kNowhere, 0},
      {"a file as the own copy's folder", "work", false, false, false, false, false, true, "",
       false, "data/algorytmy", kNowhere, 0},
      {"a file as the data folder's parent", "work", false, false, false, false, false, true, "",
       false, "data", kNowhere, 0},
      {"a file as home/ of the current folder", "work", false, false, false, false, false, true, "",
       false, "work/home", kShippedCopy, 0},
      {"class folder writable", "work", false, false, false, false, false, true, "class", false, "",
       kClassCopy, 0},
      {"class folder not writable", "work", false, false, false, false, false, true, "class", true,
       "", kShippedCopy, 1},
      {"class folder and a protected tree", "work", true, true, false, false, false, true, "class",
       false, "", kCwdCopy, 0},
      {"portable, writable", "work", false, false, true, false, false, true, "", false, "",
       kShipped, 0},
      {"portable, started in it", "shipped", true, false, true, false, false, true, "", false, "",
       kShipped, 0},
      {"portable, write-protected", "work", false, false, true, true, false, true, "", false, "",
       kShippedCopy, 0},
      {"installed, writable", "shipped", true, false, false, false, false, true, "", false, "",
       kShippedCopy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree temp;
    fs::path root = temp.root();
    Protection protection;
    // The current folder always exists, even when it holds no tree.
    fs::create_directories(root / c.cwd);
    if (c.cwd_tree && std::string(c.cwd) != "shipped") make_tree(temp, c.cwd);
    if (!c.no_shipped) make_tree(temp, "shipped");
    if (c.protect_cwd) {
      // A progress file is written so there is one to protect; both it and home/ are listed, which
      // makes the tree unusable in place.
      temp.write(std::string(c.cwd) + "/home/staty.txt", "2\r\n");
      protection.paths.insert(root / c.cwd / "home");
      protection.paths.insert(root / c.cwd / "home/staty.txt");
    }
    if (c.protect_shipped) protection.paths.insert(root / "shipped/home");
    // The algorithm/ folder next to the blocking file makes work/ look like part of a tree; the
    // table then expects the shipped copy.
    if (std::string(c.data_blocker) == "work/home") fs::create_directories(root / "work/algorithm");
    // The blocker path is relative to the temporary root, so "data" turns the data folder itself
    // into a file.
    if (*c.data_blocker) temp.write(c.data_blocker, "not a folder");
    fs::create_directories(root / "class");
    if (c.protect_class) protection.paths.insert(root / "class");

    launcher::PlaceSetup setup;
    setup.cwd = root / c.cwd;
    setup.shipped = root / "shipped";
    setup.shipped_portable = c.portable;
    // Without a data folder, a case can only work in place; with a protected tree it gets
    // kNowhere.
    if (c.data) setup.data_folder = root / "data";
    if (*c.class_dir) setup.class_dir = root / c.class_dir;
    setup.user = "uczen";
    Place place = launcher::choose_place(setup, protection.check());

    EXPECT_EQ(place.notes.size(), static_cast<std::size_t>(c.notes));
    switch (c.want) {
      case kCwd:
        EXPECT_EQ(place.kind, Place::Kind::kInPlace);
        EXPECT_EQ(place.folder, root / c.cwd);
        EXPECT_FALSE(place.follow_titles);
        break;
      case kCwdCopy:
        EXPECT_EQ(place.kind, Place::Kind::kOwnCopy);
        EXPECT_EQ(place.source, root / c.cwd);
        EXPECT_FALSE(place.source_is_shipped);
        // A copy of the current tree goes under trees/ of the pupil's class folder when there is
        // one, else of the data folder. Example: "class folder and a protected tree" expects
        // class/uczen/trees/work-...
        EXPECT_EQ(place.folder.parent_path(),
                  (*c.class_dir ? root / "class/uczen" : root / "data/algorytmy") / "trees");
        EXPECT_EQ(place.folder.filename().string().rfind("work-", 0), 0u);
        break;
      case kShipped:
        EXPECT_EQ(place.kind, Place::Kind::kInPlace);
        EXPECT_EQ(place.folder, root / "shipped");
        EXPECT_TRUE(place.follow_titles);
        break;
      case kShippedCopy:
        EXPECT_EQ(place.kind, Place::Kind::kOwnCopy);
        EXPECT_EQ(place.source, root / "shipped");
        EXPECT_TRUE(place.source_is_shipped);
        // The shipped tree's copy is the data folder's algorytmy itself, not a subfolder of
        // trees/.
        EXPECT_EQ(place.folder, root / "data/algorytmy");
        break;
      case kClassCopy:
        EXPECT_EQ(place.kind, Place::Kind::kOwnCopy);
        EXPECT_EQ(place.folder, root / "class/uczen");
        break;
      case kNowhere:
        EXPECT_EQ(place.kind, Place::Kind::kNone);
        // Only a non-empty problem is required here; its form is checked by the next test.
        EXPECT_FALSE(place.problem.empty());
        break;
    }
  }
}

// The temporary root holds no tree and the shipped path does not exist, so nothing can be chosen.
TEST(PlaceRule, NoTreeSaysSoInOneLineOfUpperCaseAscii) {
  TempTree temp;
  launcher::PlaceSetup setup;
  setup.cwd = temp.root();
  setup.shipped = temp.root() / "missing";
  setup.data_folder = temp.root();
  Place place = launcher::choose_place(setup, Protection().check());
  ASSERT_EQ(place.kind, Place::Kind::kNone);
  // Every character must be printable ASCII and not lower case. Control characters fall below ' ',
  // so the problem is also a single line.
  for (char c : place.problem) {
    EXPECT_TRUE(c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')) << place.problem;
  }
}

// A pupil's folder in the class folder, and the copy of a tree in a folder
// the pupil cannot write, are named with the names' own characters.
TEST(PlaceRule, NamesBeyondAsciiKeepTheirCharacters) {
  TempTree temp;
  fs::path root = temp.root();
  const std::string tree = "Klasa \xC5\xBB\xC3\xB3\xC5\x82ta";  // "Klasa Żółta"
  make_tree(temp, tree);
  fs::create_directories(root / "class");
  Protection protection;
  // Protecting home/ of the current tree forces an own copy, whose name then comes from the
  // non-ASCII tree name.
  protection.paths.insert(root / text::path_of(tree) / "home");
  launcher::PlaceSetup setup;
  setup.cwd = root / text::path_of(tree);
  setup.data_folder = root / "data";
  setup.class_dir = root / "class";
  setup.user = "\xC5\x81ucja";  // "Łucja"
  Place place = launcher::choose_place(setup, protection.check());
  ASSERT_EQ(place.kind, Place::Kind::kOwnCopy);
  // Folder is class/<user>/trees/<name>-suffix, so its grandparent carries the user name.
  // Comparing as UTF-16 keeps the check independent of the platform's narrow encoding.
  EXPECT_EQ(place.folder.parent_path().parent_path().filename().generic_u16string(), u"\u0141ucja");
  EXPECT_TRUE(
      place.folder.filename().generic_u16string().starts_with(u"Klasa \u017B\u00F3\u0142ta-"))
      << text::name_of(place.folder);
}

TEST(PlaceRule, TwoTreesOfOneNameGetTwoCopies) {
  // Trees with the same last component in different folders must get different copy names, so
  // their marks stay apart.
  EXPECT_NE(launcher::copy_name("/a/klasa"), launcher::copy_name("/b/klasa"));
  // A trailing separator names the same folder, so it must give the same copy name.
  EXPECT_EQ(launcher::copy_name("/a/klasa"), launcher::copy_name("/a/klasa/"));
  // The copy name starts with the folder's last component and a dash.
  EXPECT_EQ(launcher::copy_name("/a/klasa").substr(0, 6), "klasa-");
}

// A class folder, or a pupil's folder in it, that would not keep the marks
// private and whole is not used: the profile is, with one line saying why.
TEST(PlaceRule, AnUnfitClassFolderSendsThePupilToTheProfile) {
  // Both runs expect the profile copy and one note. They differ only in which hook gives the
  // reason.
  for (bool class_unfit : {true, false}) {
    SCOPED_TRACE(class_unfit ? "the class folder" : "the pupil's folder");
    TempTree temp;
    fs::path root = temp.root();
    make_tree(temp, "shipped");
    fs::create_directories(root / "class");
    launcher::PlaceSetup setup;
    setup.cwd = root;
    setup.shipped = root / "shipped";
    setup.data_folder = root / "data";
    setup.class_dir = root / "class";
    setup.user = "uczen";
    std::vector<fs::path> asked;
    // The class folder hook reports a problem only in the first run; an empty string means the
    // folder is fit.
    setup.class_folder_problem = [&](const fs::path& folder) {
      asked.push_back(folder);
      return class_unfit ? std::string("W FOLDERZE KLASY ZLE") : std::string();
    };
    // This hook always objects, so in the second run it is the pupil's folder that sends the pupil
    // to the profile.
    setup.own_folder_problem = [&](const fs::path& folder) {
      asked.push_back(folder);
      return std::string("FOLDER NIE NALEZY DO CIEBIE");
    };
    Place place = launcher::choose_place(setup, Protection().check());
    EXPECT_EQ(place.kind, Place::Kind::kOwnCopy);
    EXPECT_EQ(place.folder, root / "data/algorytmy");
    ASSERT_EQ(place.notes.size(), 1u);
    // The note is the hook's reason, then the fixed Polish text, then the name of the folder where
    // marks are kept.
    EXPECT_EQ(place.notes[0],
              std::string(class_unfit ? "W FOLDERZE KLASY ZLE" : "FOLDER NIE NALEZY DO CIEBIE") +
                  ": TWOJE ZAZNACZENIA SA ZAPISYWANE W " +
                  text::name_of(root / "data" / "algorytmy"));
    // When the class folder is unfit, the pupil's folder is never asked about, and the class
    // folder is always asked first.
    std::vector<fs::path> want = {root / "class"};
    if (!class_unfit) want.push_back(root / "class/uczen");
    EXPECT_EQ(asked, want);
  }
}

#ifndef _WIN32
// The checks themselves, on real folders: a class folder that others may
// write without the sticky bit; a pupil's folder that is a link, another
// user's, or writable by others.
TEST(FolderChecks, WhatMakesAFolderUnfitForAPupilsMarks) {
  TempTree temp;
  fs::path root = temp.root();
  using launcher::sys::class_folder_problem;
  using launcher::sys::own_folder_problem;
  fs::create_directories(root / "class");
  // perms::all with the default replace mode gives 0777: others may write, with no sticky bit.
  fs::permissions(root / "class", fs::perms::all);
  EXPECT_NE(class_folder_problem(root / "class").find("STICKY"), std::string::npos);
  fs::permissions(root / "class", fs::perms::all | fs::perms::sticky_bit);
  EXPECT_EQ(class_folder_problem(root / "class"), "");
  // The setup the guide gives: others may make folders, not list them.
  fs::permissions(root / "class", static_cast<fs::perms>(03773));
  EXPECT_EQ(class_folder_problem(root / "class"), "");
  // A class folder that does not exist is reported, not accepted.
  EXPECT_NE(class_folder_problem(root / "missing"), "");

  // A pupil's folder that has not been made yet is fit, so it can be created.
  EXPECT_EQ(own_folder_problem(root / "class/nobody-yet"), "");
  fs::create_directories(root / "class/mine");
  // Mode 02750 gives no write access to group or others, so the folder is accepted.
  fs::permissions(root / "class/mine", static_cast<fs::perms>(02750));
  EXPECT_EQ(own_folder_problem(root / "class/mine"), "");
  // Mode 0770 lets the group write, which is reported.
  fs::permissions(root / "class/mine", static_cast<fs::perms>(0770));
  EXPECT_NE(own_folder_problem(root / "class/mine").find("INNI MOGA PISAC"), std::string::npos);
  // The link points at the accepted folder, so only its being a link is reported.
  fs::create_directory_symlink(root / "class/mine", root / "class/link");
  EXPECT_NE(own_folder_problem(root / "class/link").find("DOWIAZANIEM"), std::string::npos);
  // Only root may change a folder's owner, so the other-owner check runs only with effective uid
  // 0.
  if (geteuid() == 0) {
    fs::create_directories(root / "class/theirs");
    ASSERT_EQ(chown((root / "class/theirs").c_str(), 65534, 65534), 0);
    EXPECT_NE(own_folder_problem(root / "class/theirs").find("NIE NALEZY DO CIEBIE"),
              std::string::npos);
  }
}
#endif

#ifdef _WIN32
// On Windows the pupil's folder must be a real folder of the pupil's own;
// the rest is the share's and folder's ACLs (docs/windows.md).
TEST(FolderChecks, APupilsFolderOnWindowsIsTheirOwnFolder) {
  TempTree temp;
  fs::path root = temp.root();
  using launcher::sys::own_folder_problem;
  // On Windows the class folder check finds nothing wrong with an ordinary folder.
  EXPECT_EQ(launcher::sys::class_folder_problem(root), "");
  EXPECT_EQ(own_folder_problem(root / "nobody-yet"), "");
  fs::create_directories(root / "mine");
  EXPECT_EQ(own_folder_problem(root / "mine"), "");
  temp.write("a-file", "x");
  // The path exists but is a plain file written at the temporary root.
  EXPECT_NE(own_folder_problem(root / "a-file").find("NIE JEST FOLDEREM"), std::string::npos);
}
#endif

// The first argument is the variable and the second the file's contents. The variable wins when it
// has text; otherwise the file's first line is used.
TEST(ClassDirSetting, TheVariableElseTheFirstLineOfTheFile) {
  using launcher::class_dir_setting;
  EXPECT_EQ(class_dir_setting("/klasa", "/inna\n"), fs::path("/klasa"));
  // An empty variable falls back to the file. Trailing spaces and the CR are cut from the first
  // line, and later lines are ignored.
  EXPECT_EQ(class_dir_setting("", "/inna \r\nreszta\n"), fs::path("/inna"));
  // A leading UTF-8 byte-order mark is dropped, and a space inside the path is kept.
  EXPECT_EQ(class_dir_setting(std::nullopt, "\xEF\xBB\xBF/klasa 1A\n"), fs::path("/klasa 1A"));
  // An empty first line gives no setting, even if a later line holds a path.
  EXPECT_EQ(class_dir_setting(std::nullopt, "\n/klasa\n"), std::nullopt);
  EXPECT_EQ(class_dir_setting(std::nullopt, std::nullopt), std::nullopt);
  // A variable of only spaces counts as unset, and with no file there is no setting.
  EXPECT_EQ(class_dir_setting(" ", std::nullopt), std::nullopt);
}

// Names that could step out of a folder or split into several components become one harmless
// component. Non-ASCII UTF-8 bytes pass through unchanged.
TEST(SafeComponent, NoNameLeavesItsFolder) {
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"jan", "jan"},
      {"", "_"},
      {".", "_"},
      {"..", "_"},
      {"../etc", ".._etc"},
      {"a/b\\c:d", "a_b_c_d"},
      {"x\ny\x7f", "x_y_"},
      {"ZO\xC5\x81"
       "TY",
       "ZO\xC5\x81"
       "TY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string safe = launcher::safe_component(c.name);
    EXPECT_EQ(safe, c.want);
    // Joined under /class, the result must already be normal and have /class as its parent. So no
    // case adds a level, climbs out or collapses into /class.
    EXPECT_EQ(fs::path("/class") / safe, (fs::path("/class") / safe).lexically_normal());
    EXPECT_EQ((fs::path("/class") / safe).parent_path(), fs::path("/class"));
  }
}

}  // namespace
