#include "report/report.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "check/findings.h"
#include "check/progress_rules.h"
#include "check/tree.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "report/collation.h"
#include "study/carry_marks.h"
#include "study/list_file.h"
#include "study/lists.h"
#include "study/titles_record.h"
#include "text/file_name.h"
#include "text/utf8.h"

namespace report {

namespace fs = std::filesystem;

namespace {

// The last part of `path` that names something: "klasa/ala/" gives "ala",
// "." the name of the working folder.
fs::path last_name(const fs::path& path) {
  fs::path p = path.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  if (p.empty() || p.filename() == "." || p.filename() == "..") {
    p = fs::absolute(p).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
  }
  return p.filename();
}

// The real path of `path`, its links resolved; empty when it has none (it
// does not exist, or cannot be looked at).
fs::path real_path(const std::string& path) {
  std::error_code ec;
  fs::path real = fs::canonical(text::path_of(path.empty() ? "." : path), ec);
  return ec ? fs::path() : real;
}

// Whether the real path `path` lies inside the real path `folder`.
bool lies_inside(const fs::path& path, const fs::path& folder) {
  auto [in_folder, in_path] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return in_folder == folder.end() && in_path != path.end();
}

// What the folder a pupil's files must stay inside is to the pupil.
enum class Bounds { kClassFolder, kPupilsFolder };

// Where one pupil's files are.
struct PupilFiles {
  std::string name;
  std::string progress;  // as named
  std::string titles;    // the titles record beside it; empty for a progress file named alone
  // The folder whose real path the files' real paths must stay inside;
  // empty for a progress file named alone, which is read as named.
  std::string within;
  Bounds bounds = Bounds::kClassFolder;  // what `within` is; of no account when it is empty
};

// The line for a pupil's file behind a link that leads out of its bounds.
std::string link_out(const std::string& file, const PupilFiles& pupil) {
  const char* text =
      pupil.bounds == Bounds::kClassFolder
          ? i18n::tr(
                "%1$s: a link that leads out of the class folder: not read: pupil %2$s "
                "skipped")
          : i18n::tr(
                "%1$s: a link that leads out of the pupil's folder: not read: pupil %2$s "
                "skipped");
  return i18n::format(text, {file, pupil.name});
}

class Gatherer {
 public:
  explicit Gatherer(ClassReport& report) : report_(report) {}

  // One path of the command line.
  void path(const std::string& path) {
    const fs::path named = text::path_of(path);
    std::error_code ec;
    fs::file_status status = fs::status(named, ec);
    if (!fs::exists(status)) {
      if (ec && ec != std::errc::no_such_file_or_directory) {
        skip(i18n::format(i18n::tr("%1$s: cannot be read (%2$s)"), {path, ec.message()}));
      } else {
        skip(i18n::format(i18n::tr("%s: no such file or folder"), {path}));
      }
      return;
    }
    if (!fs::is_directory(status)) {
      // A pupil's own home/staty.txt, as a shell's klasa/*/home/staty.txt
      // names it, is named by the pupil's folder, and has the titles record
      // beside it.
      fs::path file = fs::absolute(named).lexically_normal();
      bool own = file.filename() == text::path_of(kProgressFileName) &&
                 file.parent_path().filename() == text::path_of(kHomeFolder);
      if (!own) {
        pupil({text::name_of(last_name(named).stem()), path, "", "", Bounds::kClassFolder});
        return;
      }
      std::string titles = tree_path(text::name_of(named.parent_path()),
                                     text::name_of(text::path_of(kTitlesPath).filename()));
      pupil({text::name_of(last_name(file.parent_path().parent_path())), path, titles,
             text::name_of(file.parent_path().parent_path()), Bounds::kPupilsFolder});
      return;
    }
    if (fs::exists(text::path_of(tree_path(path, kHomeFolder)), ec)) {
      pupil({text::name_of(last_name(named)), tree_path(path, kProgressPath),
             tree_path(path, kTitlesPath), path, Bounds::kPupilsFolder});
      return;
    }
    class_folder(path);
  }

 private:
  void skip(std::string text) { report_.problems.push_back({std::move(text), true}); }

  // A folder whose sub-folders are pupils, taken in the order of their names.
  void class_folder(const std::string& path) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(text::path_of(path), ec), end; !ec && it != end;
         it.increment(ec)) {
      fs::path name = it->path().filename();
      std::error_code type_ec;
      if (name.native()[0] != '.' && it->is_directory(type_ec)) {
        names.push_back(text::name_of(name));
      }
    }
    if (ec) {
      skip(i18n::format(i18n::tr("%1$s: the folder cannot be read (%2$s)"), {path, ec.message()}));
      return;
    }
    if (names.empty()) {
      skip(i18n::format(i18n::tr("%1$s: an empty class: no pupil folders in it, and no %2$s"),
                        {path, kProgressPath}));
      return;
    }
    report_.class_folders.push_back(text::name_of(last_name(text::path_of(path))));
    std::sort(names.begin(), names.end(), name_before);
    for (const std::string& name : names) {
      std::string folder = tree_path(path, name);
      pupil({name, tree_path(folder, kProgressPath), tree_path(folder, kTitlesPath), path,
             Bounds::kClassFolder});
    }
  }

  // Where `file` may be read from: its real path when it stays inside the
  // pupil's bounds, else nothing (and the pupil is skipped). A file that
  // has no real path (it is missing) is read as named, to say so.
  std::optional<std::string> readable(const std::string& file, const PupilFiles& pupil) {
    if (pupil.within.empty()) return file;
    fs::path real = real_path(file);
    if (real.empty()) return file;
    fs::path folder = real_path(pupil.within);
    if (!folder.empty() && lies_inside(real, folder)) return text::name_of(real);
    skip(link_out(file, pupil));
    return std::nullopt;
  }

  // One pupil: the progress file and the titles record beside it.
  void pupil(const PupilFiles& pupil) {
    const std::string& file = pupil.progress;
    const std::string& name = pupil.name;
    std::optional<std::string> from = readable(file, pupil);
    if (!from) return;
    FileRead read = check::read_file(*from);
    const char* problem =
        by_state(read.state, i18n::tr("%1$s: no progress file: pupil %2$s skipped"),
                 i18n::tr("%1$s: not a plain file: pupil %2$s skipped"),
                 i18n::tr("%1$s: cannot be read (check its permissions): pupil %2$s skipped"));
    if (problem != nullptr) {
      skip(i18n::format(problem, {file, name}));
      return;
    }
    std::optional<TopicTitles> made_against;
    if (!pupil.titles.empty() && !titles_record(pupil, made_against)) return;
    auto [first, fresh] = taken_.emplace(name, file);
    if (!fresh) {
      skip(i18n::format(i18n::tr("%1$s: pupil %2$s skipped: a pupil of that name is reported "
                                 "already, from %3$s"),
                        {file, name, first->second}));
      return;
    }
    // The marks as the program's load reads them, carried to their titles
    // when they were made against other lists, and the checker's judgement
    // of the file against the lists they were made against.
    check::ProgressRead progress = check::read_progress(read.bytes);
    const ProgressTable* marks = &progress.table;
    std::array<std::optional<int>, kTopicCount> counts = report_.tree.counts;
    CarriedMarks carried;
    if (made_against && *made_against != report_.tree.titles) {
      carried = carry_marks(*made_against, progress.table, report_.tree.titles);
      marks = &carried.table;
      // A topic whose record differs from the tree's list is judged by the
      // record's titles, one mark each; of more than nine, not by a count.
      for (std::size_t r = 0; r < counts.size(); ++r) {
        if ((*made_against)[r] == report_.tree.titles[r]) continue;
        int listed = static_cast<int>((*made_against)[r].size());
        counts[r] = listed <= kMaxAlgorithms ? std::optional<int>(listed) : std::nullopt;
      }
    }
    check::Findings findings;
    check::check_progress(file, read.bytes, counts, findings);
    if (findings.errors() > 0) judge(file, name, findings);
    for (const DroppedMark& mark : carried.dropped_marks) {
      report_.problems.push_back(
          {i18n::format(i18n::tr("%1$s: pupil %2$s: the mark of %3$s in row %4$s (%5$s) is "
                                 "counted nowhere: the tree's list no longer names that "
                                 "algorithm"),
                        {file, name, check::in_quotes(mark.title), std::to_string(mark.topic + 1),
                         kTopicTitles[static_cast<std::size_t>(mark.topic)]}),
           false});
    }
    report_.pupils.push_back({name, file, shown_marks(report_.tree, *marks)});
  }

  // Reads the pupil's titles record into `titles`, left empty when there is
  // none. False when it is there but cannot be read whole: the pupil is
  // then skipped, since marks read by their places could be credited to
  // other algorithms.
  bool titles_record(const PupilFiles& pupil, std::optional<TopicTitles>& titles) {
    std::optional<std::string> from = readable(pupil.titles, pupil);
    if (!from) return false;
    FileRead record = check::read_file(*from);
    if (record.state == FileState::kMissing) return true;
    const char* problem = by_state(
        record.state, nullptr,
        i18n::tr("%1$s: not a plain file: pupil %2$s skipped: without the titles its marks were "
                 "made against, they could be credited to other algorithms"),
        i18n::tr("%1$s: cannot be read (check its permissions): pupil %2$s skipped: without the "
                 "titles its marks were made against, they could be credited to other algorithms"));
    if (record.ok() && record.truncated) {
      problem = i18n::tr(
          "%1$s: larger than a titles record can be: pupil %2$s skipped: without the titles its "
          "marks were made against, they could be credited to other algorithms");
    }
    if (problem != nullptr) {
      skip(i18n::format(problem, {pupil.titles, pupil.name}));
      return false;
    }
    titles = parse_titles(record.bytes);
    return true;
  }

  // One line for a progress file the program reads differently from what
  // it holds: the checker's first error, and how many more there are.
  void judge(const std::string& file, const std::string& name, const check::Findings& findings) {
    const check::Finding* first = nullptr;
    for (const check::Finding& f : findings.items()) {
      if (f.severity == check::Severity::kError) {
        first = &f;
        break;
      }
    }
    // The finding's advice is for a tree; a pupil's folder has no lists to
    // repair against, so the report leaves it out.
    const std::string line = std::to_string(first->line);
    const int more = findings.errors() - 1;
    std::string text =
        more == 0
            ? i18n::format(i18n::tr("%1$s:%2$s: pupil %3$s is reported with the marks the list "
                                    "screens show, which differ from what the file holds: %4$s"),
                           {file, line, name, first->message})
            : i18n::format(
                  i18n::tr("%1$s:%2$s: pupil %3$s is reported with the marks the list screens "
                           "show, which differ from what the file holds: %4$s (and %5$s)"),
                  {file, line, name, first->message,
                   check::count_of(more, i18n::trn("%s more error", "%s more errors", more))});
    report_.problems.push_back({std::move(text), false});
  }

  ClassReport& report_;
  std::map<std::string, std::string> taken_;  // name: the file it came from
};

}  // namespace

ReportTree read_report_tree(const std::string& root) {
  ReportTree tree;
  TreeLists lists = read_lists(root);
  for (std::size_t r = 0; r < kTopicTitles.size(); ++r) {
    tree.titles[r] = std::move(lists.titles[r]);
    tree.counts[r] = usable_count(lists.counts[r]);
  }
  return tree;
}

std::array<std::vector<bool>, kTopicCount> shown_marks(const ReportTree& tree,
                                                       const ProgressTable& table) {
  // The list screen gives a short row its missing marks before it draws.
  ProgressTable shown;
  std::copy(&table[0][0], &table[0][0] + kTopicCount * kSlots, &shown[0][0]);
  std::array<std::vector<bool>, kTopicCount> out;
  for (int r = 0; r < kTopicCount; ++r) {
    int rows = static_cast<int>(tree.titles[static_cast<std::size_t>(r)].size());
    ensure_marks(shown, r, rows);
    for (int k = 1; k <= rows; ++k)
      out[static_cast<std::size_t>(r)].push_back(is_marked(shown, r, k));
  }
  return out;
}

void gather_pupils(const std::vector<std::string>& paths, ClassReport& report) {
  Gatherer gatherer(report);
  for (const std::string& path : paths) gatherer.path(path);
  std::stable_sort(report.pupils.begin(), report.pupils.end(),
                   [](const Pupil& a, const Pupil& b) { return name_before(a.name, b.name); });
}

std::string shown_text(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += c == '\t' ? ' ' : (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t start = i;
    if (text::next_utf8(bytes, i) == text::kNotUtf8) {
      out += '?';
      continue;
    }
    out.append(bytes, start, i - start);
  }
  return out;
}

int text_columns(const std::string& text) {
  int n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace report
