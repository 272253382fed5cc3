#include "report/report.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "check/findings.h"
#include "check/progress_rules.h"
#include "check/tree.h"
#include "study/list_file.h"
#include "study/lists.h"
#include "text/file_name.h"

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
        skip(path + ": cannot be read (" + ec.message() + ")");
      } else {
        skip(path + ": no such file or folder");
      }
      return;
    }
    if (!fs::is_directory(status)) {
      // A pupil's own home/staty.txt, as a shell's klasa/*/home/staty.txt
      // names it, is named by the pupil's folder.
      fs::path file = fs::absolute(named).lexically_normal();
      bool own = file.filename() == text::path_of(kProgressFileName) &&
                 file.parent_path().filename() == text::path_of(kHomeFolder);
      pupil(path, text::name_of(own ? last_name(file.parent_path().parent_path())
                                    : last_name(named).stem()));
      return;
    }
    if (fs::exists(text::path_of(tree_path(path, kHomeFolder)), ec)) {
      pupil(tree_path(path, kProgressPath), text::name_of(last_name(named)));
      return;
    }
    class_folder(path);
  }

 private:
  void skip(std::string text) { report_.problems.push_back({std::move(text), true}); }

  // A folder whose sub-folders are pupils, taken in the order of their names.
  void class_folder(const std::string& path) {
    std::error_code ec;
    std::vector<fs::path> names;
    for (fs::directory_iterator it(text::path_of(path), ec), end; !ec && it != end;
         it.increment(ec)) {
      fs::path name = it->path().filename();
      std::error_code type_ec;
      if (name.native()[0] != '.' && it->is_directory(type_ec)) names.push_back(name);
    }
    if (ec) {
      skip(path + ": the folder cannot be read (" + ec.message() + ")");
      return;
    }
    if (names.empty()) {
      skip(path + ": an empty class: no pupil folders in it, and no " + kProgressPath);
      return;
    }
    std::sort(names.begin(), names.end());
    for (const fs::path& name : names) {
      std::string folder = tree_path(path, text::name_of(name));
      pupil(tree_path(folder, kProgressPath), text::name_of(name));
    }
  }

  // The pupil `name` whose progress file is `file`.
  void pupil(const std::string& file, const std::string& name) {
    FileRead read = check::read_file(file);
    switch (read.state) {
      case FileState::kMissing:
        skip(file + ": no progress file: pupil " + name + " skipped");
        return;
      case FileState::kNotAFile:
        skip(file + ": not a plain file: pupil " + name + " skipped");
        return;
      case FileState::kUnreadable:
        skip(file + ": cannot be read (check its permissions): pupil " + name + " skipped");
        return;
      case FileState::kOk:
        break;
    }
    auto [first, fresh] = taken_.emplace(name, file);
    if (!fresh) {
      skip(file + ": pupil " + name + " skipped: a pupil of that name is reported already, from " +
           first->second);
      return;
    }
    // The marks as the program's load reads them, and the checker's
    // judgement of the file against the tree's lists.
    check::ProgressRead progress = check::read_progress(read.bytes);
    check::Findings findings;
    check::check_progress(file, read.bytes, report_.tree.counts, findings);
    if (findings.errors() > 0) judge(file, name, findings);
    report_.pupils.push_back({name, file, shown_marks(report_.tree, progress.table)});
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
    const std::string& message = first->message;
    std::string text = file + ":" + std::to_string(first->line) + ": pupil " + name +
                       " is reported with the marks the list screens show, which differ from what "
                       "the file holds: " +
                       message;
    if (findings.errors() > 1) {
      text += " (and " + check::count_of(findings.errors() - 1, "more error", "more errors") + ")";
    }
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
                   [](const Pupil& a, const Pupil& b) { return a.name < b.name; });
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
    // The length a lead byte announces, and the smallest value it may
    // carry, so that overlong forms and surrogates count as invalid.
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    bool valid = length > 0 && i + length <= bytes.size();
    unsigned value = length == 2 ? c & 0x1Fu : length == 3 ? c & 0x0Fu : c & 0x07u;
    for (std::size_t j = 1; valid && j < length; ++j) {
      unsigned char next = static_cast<unsigned char>(bytes[i + j]);
      valid = (next & 0xC0) == 0x80;
      value = value << 6 | (next & 0x3Fu);
    }
    if (valid && length == 3) valid = value >= 0x800 && (value < 0xD800 || value > 0xDFFF);
    if (valid && length == 4) valid = value >= 0x10000 && value <= 0x10FFFF;
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    out.append(bytes, i, length);
    i += length;
  }
  return out;
}

int text_columns(const std::string& text) {
  int n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace report
