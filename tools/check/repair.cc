#include "check/repair.h"

#include "check/file_rules.h"
#include "check/findings.h"
#include "check/tree.h"
#include "screens/zaczynajmy.h"
#include "study/text_file.h"

namespace check {

namespace {

std::string row_name(std::size_t row) {
  return "row " + std::to_string(row + 1) + " (" + std::string(kTopicTitles[row]) + ")";
}

std::string numbers(std::size_t from, std::size_t to) {
  return from == to ? "algorithm " + std::to_string(from)
                    : "algorithms " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

RepairPlan plan_repair(std::optional<std::string_view> old_bytes,
                       const std::array<std::optional<int>, 6>& counts) {
  RepairPlan plan;
  // A byte order mark that an editor put in front would hide every mark.
  std::string_view readable = old_bytes.value_or("");
  bool marked = readable.substr(0, 3) == "\xEF\xBB\xBF";
  if (marked) readable.remove_prefix(3);
  ProgressContent old = parse_progress(readable);
  std::vector<ProgressRow> rows = old.rows;
  if (old.partial) rows.push_back(*old.partial);
  if (!old_bytes) plan.changes.push_back("there was no progress file: a new one is written");
  if (marked) plan.changes.push_back("the byte order mark at the start is dropped");
  if (!old.bad_text.empty()) {
    plan.changes.push_back("line " + std::to_string(old.bad_line) + ": " + in_quotes(old.bad_text) +
                           " is not an integer; everything from there on is dropped");
  }
  if (old.extra_line != 0) {
    plan.changes.push_back("line " + std::to_string(old.extra_line) +
                           ": the text after the sixth row is dropped");
  }

  for (std::size_t r = 0; r < kTopics; ++r) {
    bool present = r < rows.size();
    std::vector<int> marks = present ? rows[r].marks : std::vector<int>{};
    std::string name = row_name(r);
    std::size_t have = marks.size();
    std::size_t want = 0;
    if (counts[r]) {
      want = static_cast<std::size_t>(*counts[r]);
      if (!present) {
        if (old_bytes) {
          plan.changes.push_back(name + ": missing; written with " +
                                 (want == 0 ? std::string("no marks")
                                            : std::to_string(want) +
                                                  (want == 1 ? " unlearned mark"
                                                             : " unlearned marks")));
        }
      } else if (have < want) {
        plan.changes.push_back(name + ": marks for " + numbers(have + 1, want) +
                               " added, unlearned");
      } else if (have > want) {
        std::size_t learned = 0;
        for (std::size_t k = want; k < have; ++k) learned += marks[k] != 0;
        plan.changes.push_back(name + ": marks of " + numbers(want + 1, have) +
                               " dropped, as the list has no such algorithms (" +
                               std::to_string(learned) + " of them learned)");
      }
      for (std::size_t k = 0; k < want && k < have; ++k) {
        if (marks[k] != 0 && marks[k] != 1) {
          plan.changes.push_back(name + ": the mark of algorithm " + std::to_string(k + 1) +
                                 " was " + std::to_string(marks[k]) + ", now 1 (learned)");
          marks[k] = 1;
        }
      }
    } else {
      // No count to agree with: the row stays as it was, as far as it fits.
      want = have < kMaxMarks ? have : kMaxMarks;
      plan.changes.push_back(name + ": kept as it was, since its list file gives no usable count; fix the list first");
      if (have > want) {
        plan.changes.push_back(name + ": marks after the ninth dropped");
      }
    }
    for (std::size_t k = 0; k < want; ++k) {
      plan.table[r][k + 1] = k < have ? marks[k] : 0;
    }
    plan.table[r][want + 1] = kRowEnd;
  }

  for (char c : format_rows(plan.table)) {
    if (c == '\n') plan.text += '\r';
    plan.text += c;
  }
  plan.rewrite = !old_bytes || *old_bytes != plan.text;
  if (plan.rewrite && plan.changes.empty()) {
    plan.changes.push_back("the marks agree already; rewritten in the program's own layout "
                           "(one row a line, CRLF line breaks)");
  }
  return plan;
}

bool repair_progress(const std::string& root, std::vector<std::string>& report,
                     std::string& problem) {
  Findings ignored;  // the checker proper reports what is wrong with the lists
  std::array<std::optional<int>, 6> counts = topic_counts(root, ignored);
  std::string path = tree_path(root, kProgressPath);
  FileRead old = read_file(path);
  if (old.state == FileState::kNotAFile || old.state == FileState::kUnreadable) {
    problem = "cannot read " + path + "; it was left as it was";
    return false;
  }
  std::optional<std::string_view> old_bytes;
  if (old.state == FileState::kOk) old_bytes = old.bytes;
  RepairPlan plan = plan_repair(old_bytes, counts);
  if (!plan.rewrite) {
    for (const std::string& change : plan.changes) report.push_back(path + ": " + change);
    report.push_back(path + ": nothing to change; left as it was");
    return true;
  }
  TextFile file;
  if (file.open_write(path)) {
    file.write(format_rows(plan.table));
    file.close();
  }
  if (file.fail()) {
    problem = "cannot write " + path +
              " (is its folder missing, or the file write-protected?); it was left as it was";
    return false;
  }
  for (const std::string& change : plan.changes) report.push_back(path + ": " + change);
  report.push_back(path + " rewritten");
  return true;
}

}  // namespace check
