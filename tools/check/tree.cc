#include "check/tree.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "check/algorithm_rules.h"
#include "check/information_rules.h"
#include "check/list_rules.h"
#include "check/progress_rules.h"
#include "i18n/format.h"
#include "i18n/translate.h"
#include "study/content.h"
#include "study/disk.h"
#include "study/progress.h"
#include "study/temp_name.h"
#include "text/file_name.h"

namespace check {

namespace fs = std::filesystem;

namespace {

// What the program shows for a topic whose list it cannot read.
const char* no_list() { return i18n::tr("the topic's list shows no algorithms"); }

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Reads a file of the tree for checking; a file that cannot be read is an
// error, that names the file as `what` ("list file") and ends in `effect`,
// what the program does without it; and one that is cut short a warning.
// Empty when it cannot be read.
std::optional<std::string> read_for_check(const std::string& root, const std::string& relative,
                                          const std::string& what, const char* effect,
                                          Findings& findings) {
  FileRead file = read_file(tree_path(root, relative));
  const char* problem = by_state(file.state, i18n::tr("%1$s is missing; %2$s"),
                                 i18n::tr("%1$s is not a plain file; %2$s"),
                                 i18n::tr("%1$s cannot be read (check its permissions); %2$s"));
  if (problem != nullptr) {
    findings.error(relative, 0, i18n::format(problem, {what, effect}));
    return std::nullopt;
  }
  if (file.truncated) {
    findings.warning(relative, 0,
                     i18n::format(i18n::tr("the file is larger than %s KiB; only its start was "
                                           "checked"),
                                  {std::to_string(kReadLimit / 1024)}));
  }
  return std::move(file.bytes);
}

// What a folder of the tree holds: each name, and whether it is a folder.
// Empty when the folder cannot be listed.
struct Entry {
  std::string name;
  bool folder = false;
};
std::vector<Entry> entries_of(const std::string& root, const std::string& directory) {
  std::vector<Entry> out;
  std::error_code ec;
  for (fs::directory_iterator it(text::path_of(tree_path(root, directory)), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    out.push_back({text::name_of(it->path().filename()), it->is_directory(type_ec)});
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

// The warning for a file or folder of `directory` that the program never
// reads; `reads` names what it reads there.
void warn_never_read(const std::string& directory, const Entry& entry, const std::string& reads,
                     Findings& findings) {
  findings.warning(
      directory + "/" + entry.name, 0,
      i18n::format(entry.folder ? i18n::tr("folder never read: the program reads only %s "
                                           "here; keep other files out of the tree")
                                : i18n::tr("file never read: the program reads only %s "
                                           "here; keep other files out of the tree"),
                   {reads}));
}

// The names in a topic folder that the program never reads: numbers above
// the count, names that look like list or algorithm files but are not
// written exactly so, and everything else.
void check_stray_files(const std::string& root, const std::string& directory, int count,
                       Findings& findings) {
  const std::string reads = i18n::format(i18n::tr("%1$s and the files 1.txt to %2$s.txt"),
                                         {kListFileName, std::to_string(kMaxAlgorithms)});
  for (const Entry& entry : entries_of(root, directory)) {
    const std::string& name = entry.name;
    // A list.txt that is no plain file has its error from the read.
    if (name == kListFileName) continue;
    std::string relative = directory + "/" + name;
    std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    std::string suffix = name.size() > 4 ? name.substr(name.size() - 4) : "";
    bool digits = stem.find_first_not_of("0123456789") == std::string::npos;
    if (suffix == ".txt" && digits && stem[0] != '0' && stem.size() < 10) {
      if (std::stoi(stem) <= count) continue;
      findings.warning(relative, 0,
                       i18n::format(i18n::tr("algorithm %1$s is never shown: the list's count "
                                             "is %2$s; raise the count and add its title, or "
                                             "remove the file"),
                                    {stem, std::to_string(count)}));
    } else if (upper(suffix) == ".TXT" && (digits || upper(stem) == "LIST")) {
      findings.warning(
          relative, 0,
          i18n::format(i18n::tr("never read: the program reads %s, named exactly so"), {reads}));
    } else {
      warn_never_read(directory, entry, reads, findings);
    }
  }
}

// Folders under algorithm/ that are not topic folders, such as a topic
// title with a typing error.
void check_stray_topics(const std::string& root, Findings& findings) {
  for (const Entry& entry : entries_of(root, std::string(kAlgorithmFolder))) {
    const std::string& name = entry.name;
    bool topic = false;
    std::string similar;
    for (std::string_view title : kTopicTitles) {
      topic = topic || name == title;
      if (upper(name) == title) similar = title;
    }
    if (topic) continue;
    const std::string topics = std::to_string(kTopicCount);
    findings.warning(
        std::string(kAlgorithmFolder) + "/" + name, 0,
        similar.empty()
            ? i18n::format(i18n::tr("not a topic folder: the program reads only the %s topic "
                                    "folders"),
                           {topics})
            : i18n::format(i18n::tr("not a topic folder: the program reads only the %1$s topic "
                                    "folders; did you mean %2$s?"),
                           {topics, in_quotes(similar, 80)}));
  }
}

// The names in home/ that the program never reads. A save's temporary file
// left by a save cut short is the program's own: its next save removes it.
void check_stray_home_files(const std::string& root, Findings& findings) {
  const std::string progress(kProgressFileName);
  const std::string known[] = {progress, fs::path(kAboutProgramPath).filename().string(),
                               fs::path(kAboutAuthorPath).filename().string()};
  const std::string reads =
      i18n::format(i18n::tr("%1$s, %2$s and %3$s"), {known[0], known[1], known[2]});
  for (const Entry& entry : entries_of(root, std::string(kHomeFolder))) {
    // A known name that is no plain file has its error from the read.
    bool read = std::find(std::begin(known), std::end(known), entry.name) != std::end(known);
    if (read || (!entry.folder && disk::temp_owner(entry.name, progress) != 0)) continue;
    warn_never_read(std::string(kHomeFolder), entry, reads, findings);
  }
}

// The folder and list file of topic `r`; empty when there is no list to
// read.
std::optional<ListContent> check_topic_list(const std::string& root, std::size_t r,
                                            Findings& findings) {
  std::string directory = topic_directory(kTopicTitles[r]);
  std::error_code ec;
  fs::file_status status = fs::status(text::path_of(tree_path(root, directory)), ec);
  if (!fs::exists(status)) {
    findings.error(directory, 0,
                   i18n::tr("topic folder is missing; the topic's list shows no algorithms"));
    return std::nullopt;
  }
  if (!fs::is_directory(status)) {
    findings.error(directory, 0,
                   i18n::tr("topic folder is not a folder; the topic's list shows no algorithms"));
    return std::nullopt;
  }
  std::string list = list_path(directory);
  std::optional<std::string> bytes =
      read_for_check(root, list, i18n::tr("list file"), no_list(), findings);
  if (!bytes) return std::nullopt;
  return check_list(list, *bytes, findings);
}

}  // namespace

FileRead read_file(const std::string& path) { return read_whole_file(path, kReadLimit); }

bool tree_is_readable(const std::string& root, std::string& problem) {
  std::string shown = root.empty() ? "." : root;
  std::error_code ec;
  fs::file_status status = fs::status(text::path_of(shown), ec);
  if (!fs::exists(status)) {
    problem = i18n::format(i18n::tr("%s: no such folder"), {shown});
    return false;
  }
  if (!fs::is_directory(status)) {
    problem = i18n::format(
        i18n::tr("%s: not a folder; give the folder that holds algorithm/ and home/"), {shown});
    return false;
  }
  fs::directory_iterator it(text::path_of(shown), ec);
  if (ec) {
    problem =
        i18n::format(i18n::tr("%1$s: the folder cannot be read (%2$s)"), {shown, ec.message()});
    return false;
  }
  if (!fs::exists(text::path_of(tree_path(root, kAlgorithmFolder)), ec) &&
      !fs::exists(text::path_of(tree_path(root, kHomeFolder)), ec)) {
    problem = i18n::format(
        i18n::tr("%s: not a content tree: it holds neither algorithm/ nor home/"), {shown});
    return false;
  }
  return true;
}

std::array<std::optional<int>, kTopicCount> topic_counts(const std::string& root,
                                                         Findings& findings) {
  std::array<std::optional<int>, kTopicCount> counts;
  for (std::size_t r = 0; r < kTopicTitles.size(); ++r) {
    if (std::optional<ListContent> list = check_topic_list(root, r, findings)) {
      counts[r] = list->count;
    }
  }
  return counts;
}

void check_tree(const std::string& root, Findings& findings) {
  std::array<std::optional<int>, kTopicCount> counts;
  for (std::size_t r = 0; r < kTopicTitles.size(); ++r) {
    std::optional<ListContent> list = check_topic_list(root, r, findings);
    if (!list) continue;
    counts[r] = list->count;
    std::string directory = topic_directory(kTopicTitles[r]);
    for (int k = 1; k <= list->choosable; ++k) {
      std::string path = algorithm_path(directory, k);
      std::string what =
          static_cast<std::size_t>(k) <= list->titles.size()
              ? i18n::format(
                    i18n::tr("the file of algorithm %1$s (%2$s)"),
                    {std::to_string(k), in_quotes(list->titles[static_cast<std::size_t>(k - 1)])})
              : i18n::format(i18n::tr("the file of algorithm %s"), {std::to_string(k)});
      std::optional<std::string> text = read_for_check(
          root, path, what,
          i18n::tr("its screen shows an empty frame, and the exercise judges typing nothing "
                   "correct"),
          findings);
      if (text) check_algorithm(path, *text, findings);
    }
    if (list->count) check_stray_files(root, directory, *list->count, findings);
  }
  check_stray_topics(root, findings);

  // No progress file is a fresh tree, as the packages ship it: the program
  // shows no marks and makes the file at the first mark.
  if (read_file(tree_path(root, kProgressPath)).state != FileState::kMissing) {
    if (std::optional<std::string> bytes =
            read_for_check(root, kProgressPath, i18n::tr("progress file"),
                           i18n::tr("the program reads no marks from it"), findings)) {
      check_progress(kProgressPath, *bytes, counts, findings);
    }
  }
  const std::pair<const char*, int> information[] = {{kAboutProgramPath, kAboutProgramLines},
                                                     {kAboutAuthorPath, kAboutAuthorLines}};
  for (const auto& [path, lines] : information) {
    if (std::optional<std::string> bytes =
            read_for_check(root, path, i18n::tr("information file"),
                           i18n::tr("its screen shows blank lines"), findings)) {
      check_information(path, *bytes, lines, findings);
    }
  }
  check_stray_home_files(root, findings);
}

}  // namespace check
