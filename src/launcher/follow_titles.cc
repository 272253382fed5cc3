#include "launcher/follow_titles.h"

#include "launcher/files.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "study/content.h"
#include "study/list_file.h"
#include "study/progress.h"
#include "text/file_name.h"
#include "text/line_breaks.h"

namespace launcher {

namespace {

// The titles of one list, read as the list screen reads them.
std::vector<std::string> read_titles(text::TextInput& in) {
  ListCount count = read_count_line(in);
  std::vector<std::string> titles(static_cast<std::size_t>(count.titles));
  for (std::string& title : titles) read_title(in, title);
  return titles;
}

std::vector<std::string> titles_of(const std::optional<std::string>& bytes) {
  text::BytesInput file(bytes.value_or(""));
  return read_titles(file.in);
}

}  // namespace

TopicTitles read_list_titles(const fs::path& root) {
  TopicTitles titles;
  for (int row = 0; row < kTopicCount; ++row) {
    titles[row] = titles_of(read_file(root / list_path(topic_directory(kTopicTitles[row]))));
  }
  return titles;
}

std::string format_titles(const TopicTitles& titles) {
  std::string text;
  for (const std::vector<std::string>& list : titles) {
    text += std::to_string(list.size()) + "\r\n";
    for (const std::string& title : list) text += title + "\r\n";
  }
  return text;
}

TopicTitles parse_titles(std::string_view record) {
  text::BytesInput file(record);
  TopicTitles titles;
  for (std::vector<std::string>& list : titles) list = read_titles(file.in);
  return titles;
}

FollowOutcome follow_titles(const fs::path& root, bool make_progress) {
  FollowOutcome outcome;
  TopicTitles now = read_list_titles(root);
  fs::path record_path = root / layout::kTitlesFile;
  fs::path progress_path = root / kProgressPath;
  std::optional<std::string> record = read_file(record_path);
  std::optional<std::string> progress = read_file(progress_path);

  auto write = [&](const fs::path& path, const std::string& bytes) {
    if (write_file(path, bytes)) return true;
    outcome.ok = false;
    outcome.problem = text::name_of(path);
    return false;
  };

  // A carry cut short: the journal names the progress file it wrote. When
  // the progress file is that one, only the record is left to write; else
  // the carry never reached it, and is made again from the old record.
  fs::path journal_path = record_path;
  journal_path += ".next";
  if (std::optional<std::string> journal = read_file(journal_path)) {
    std::size_t end = journal->find('\n');
    std::string wrote = journal->substr(0, journal->find_first_of("\r\n"));
    std::error_code ec;
    if (end != std::string::npos && wrote == Hash().add(progress.value_or("")).hex()) {
      if (!write(record_path, journal->substr(end + 1))) return outcome;
      record = read_file(record_path);
    }
    fs::remove(journal_path, ec);
  }

  if (record && parse_titles(*record) == now) return outcome;

  ProgressTable table = {};
  text::BytesInput progress_file(progress.value_or(""));
  load_rows(progress_file.in, table);

  if (!record) {
    // The marks as they stand belong to the lists as they stand.
    if (!progress && make_progress) {
      for (int row = 0; row < kTopicCount; ++row) {
        ensure_marks(table, row, static_cast<int>(now[row].size()));
      }
      if (!write(progress_path, text::crlf(format_rows(table)))) return outcome;
    }
    write(record_path, format_titles(now));
    return outcome;
  }

  CarriedMarks carried = carry_marks(parse_titles(*record), table, now);
  outcome.dropped = carried.dropped;
  // The journal, the marks, then the titles they now follow: a start cut
  // short anywhere is finished, or made again, by the next one.
  std::string rows = text::crlf(format_rows(carried.table));
  std::string titles = format_titles(now);
  if (!write(journal_path, Hash().add(rows).hex() + "\r\n" + titles)) return outcome;
  if (!write(progress_path, rows)) return outcome;
  if (!write(record_path, titles)) return outcome;
  std::error_code ec;
  fs::remove(journal_path, ec);
  return outcome;
}

}  // namespace launcher
