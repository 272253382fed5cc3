#include "launcher/follow_titles.h"

#include <optional>

#include "launcher/files.h"
#include "launcher/hash.h"
#include "launcher/layout.h"
#include "study/carry_marks.h"
#include "study/content.h"
#include "study/lists.h"
#include "study/progress.h"
#include "study/titles_record.h"
#include "text/file_name.h"
#include "text/line_breaks.h"

namespace launcher {

namespace {

fs::path journal_of(const fs::path& record) {
  fs::path journal = record;
  journal += layout::kJournalSuffix;
  return journal;
}

std::string cannot_read(const fs::path& path) { return "NIE MOGE ODCZYTAC " + text::name_of(path); }

}  // namespace

bool titles_followed(const fs::path& root) {
  fs::path record_path = root / kTitlesPath;
  FileRead record = read_own(record_path);
  std::error_code ec;
  if (!record.ok() || fs::exists(fs::symlink_status(journal_of(record_path), ec))) return false;
  TreeLists lists = read_lists(text::name_of(root));
  return lists.whole && parse_titles(record.bytes) == lists.titles;
}

FollowOutcome follow_titles(const fs::path& root, bool make_progress) {
  FollowOutcome outcome;
  auto fail = [&](std::string problem) {
    outcome.ok = false;
    outcome.problem = std::move(problem);
    return outcome;
  };
  const fs::path record_path = root / kTitlesPath;
  const fs::path progress_path = root / kProgressPath;
  const fs::path journal_path = journal_of(record_path);
  auto write = [&](const fs::path& path, const std::string& bytes) {
    if (path == progress_path ? write_progress(path, bytes) : write_file(path, bytes)) return true;
    fail("NIE MOGE ZAPISAC " + text::name_of(path));
    return false;
  };

  TreeLists lists = read_lists(text::name_of(root));
  if (!lists.whole) return fail("NIE MOGE ODCZYTAC LIST ALGORYTMOW W " + text::name_of(root));
  FileRead record = read_own(record_path);
  FileRead progress = read_own(progress_path);
  if (record.state != FileState::kOk && record.state != FileState::kMissing) {
    return fail(cannot_read(record_path));
  }
  if (progress.state != FileState::kOk && progress.state != FileState::kMissing) {
    return fail(cannot_read(progress_path));
  }

  // A carry cut short: the journal names the progress file it wrote. When
  // the progress file is that one, only the record is left to write; else
  // the carry never reached it, and is made again from the old record.
  FileRead journal = read_own(journal_path);
  if (journal.ok()) {
    std::size_t end = journal.bytes.find('\n');
    std::string wrote = journal.bytes.substr(0, journal.bytes.find_first_of("\r\n"));
    if (end != std::string::npos && wrote == Hash().add(progress.bytes).hex()) {
      if (!write(record_path, journal.bytes.substr(end + 1))) return outcome;
      record = read_own(record_path);
    }
  }
  std::error_code ec;
  fs::remove(journal_path, ec);

  if (record.ok() && parse_titles(record.bytes) == lists.titles) return outcome;

  ProgressTable table = {};
  text::BytesInput progress_file(progress.bytes);
  load_rows(progress_file.in, table);

  if (!record.ok()) {
    // The marks as they stand belong to the lists as they stand.
    if (progress.state == FileState::kMissing && make_progress) {
      for (int row = 0; row < kTopicCount; ++row) {
        ensure_marks(table, row, static_cast<int>(lists.titles[row].size()));
      }
      if (!write(progress_path, text::crlf(format_rows(table)))) return outcome;
    }
    write(record_path, format_titles(lists.titles));
    return outcome;
  }

  CarriedMarks carried = carry_marks(parse_titles(record.bytes), table, lists.titles);
  outcome.dropped = carried.dropped;
  // The journal, the marks, then the titles they now follow: a start cut
  // short anywhere is finished, or made again, by the next one.
  std::string rows = text::crlf(format_rows(carried.table));
  std::string titles = format_titles(lists.titles);
  if (!write(journal_path, Hash().add(rows).hex() + "\r\n" + titles)) return outcome;
  if (!write(progress_path, rows)) return outcome;
  if (!write(record_path, titles)) return outcome;
  fs::remove(journal_path, ec);
  return outcome;
}

}  // namespace launcher
