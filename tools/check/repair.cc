#include "check/repair.h"

#include "check/findings.h"
#include "check/progress_rules.h"
#include "check/tree.h"
#include "study/disk.h"
#include "study/progress.h"
#include "study/progress_file.h"
#include "text/line_breaks.h"

namespace check {

namespace {

// What the program's load dropped or could not read, in words.
void tell_what_the_load_drops(const ProgressRead& old, std::string_view bytes,
                              std::vector<std::string>& changes) {
  if (!old.stop_text.empty()) {
    std::string line = "line " + std::to_string(old.stop_line) + ": ";
    if (stopped_at_mark(old, bytes)) {
      changes.push_back(line +
                        "the file begins with a UTF-8 byte order mark, at which the program "
                        "stops reading, so it shows no marks; the rows are written as it "
                        "shows them (to keep the marks behind the byte order mark, save the "
                        "file without one first, then repair again)");
    } else {
      changes.push_back(
          line + in_quotes(old.stop_text, 40) +
          (old.beyond_range ? " is beyond the integers the program reads" : " is not an integer") +
          ": the program stops reading there, so the marks before it are kept "
          "and everything from there on is dropped");
    }
  }
  if (old.extra_line != 0) {
    changes.push_back("line " + std::to_string(old.extra_line) +
                      ": the text after the last row, which the program never reads, is "
                      "dropped");
  }
}

}  // namespace

RepairPlan plan_repair(std::optional<std::string_view> old_bytes,
                       const std::array<std::optional<int>, kTopicCount>& counts) {
  RepairPlan plan;
  // The table as the program loads it; a missing file loads as an empty one.
  const std::string_view bytes = old_bytes.value_or("");
  const ProgressRead old = read_progress(bytes);
  if (!old_bytes) plan.changes.push_back("there was no progress file: a new one is written");
  tell_what_the_load_drops(old, bytes, plan.changes);

  // A row the load never reaches is missing from the file, or stands behind
  // the text the load stops at.
  const std::string absent =
      old.stop_text.empty() ? ": missing" : ": behind where the program stops reading";
  for (int r = 0; r < kTopicCount; ++r) {
    const std::string name = row_name(r);
    const ProgressRow& seen = old.rows[static_cast<std::size_t>(r)];
    const bool present = seen.values > 0 || r < old.rows_ended;
    const int have = mark_count(old.table, r);
    int want = have;
    if (seen.values > kMaxAlgorithms) {
      plan.changes.push_back(name + ": marks of " +
                             algorithm_numbers(kMaxAlgorithms + 1, seen.values) +
                             ", which the program skips, dropped (" +
                             std::to_string(seen.skipped_learned) + " of them learned)");
    }
    if (const std::optional<int>& count = counts[static_cast<std::size_t>(r)]) {
      want = *count;
      if (!present) {
        if (old_bytes) {
          plan.changes.push_back(name + absent + "; written with " +
                                 (want == 0 ? std::string("no marks")
                                            : count_of(want, "unlearned mark", "unlearned marks")));
        }
      } else if (have < want) {
        plan.changes.push_back(name + ": marks for " + algorithm_numbers(have + 1, want) +
                               " added, unlearned");
      } else if (have > want) {
        int learned = 0;
        for (int k = want + 1; k <= have; ++k) learned += old.table[r][k] != 0;
        plan.changes.push_back(name + ": marks of " + algorithm_numbers(want + 1, have) +
                               " dropped, as the list has no such algorithms (" +
                               std::to_string(learned) + " of them learned)");
      }
    } else {
      // No count to agree with: the row stays as the program reads it.
      plan.changes.push_back(
          name + (present ? ": kept as the program reads it" : absent + "; written with no marks") +
          ", since its list file gives no usable count; fix the list first");
    }
    for (int k = 1; k <= want; ++k) {
      int mark = k <= have ? old.table[r][k] : 0;
      // Any mark but 0 shows as learned; the program itself writes 1.
      if (counts[static_cast<std::size_t>(r)] && mark != 0 && mark != 1) {
        plan.changes.push_back(name + ": the mark of algorithm " + std::to_string(k) + " was " +
                               std::to_string(mark) + ", now 1 (learned)");
        mark = 1;
      }
      plan.table[r][k] = mark;
    }
    plan.table[r][want + 1] = kRowEnd;
  }

  plan.text = text::crlf(format_rows(plan.table));
  plan.rewrite = !old_bytes || *old_bytes != plan.text;
  if (plan.rewrite && plan.changes.empty()) {
    plan.changes.push_back(
        "the marks agree already; rewritten in the program's own layout "
        "(one row a line, CRLF line breaks)");
  }
  return plan;
}

bool repair_progress(const std::string& root, std::vector<std::string>& report,
                     std::string& problem) {
  Findings ignored;  // the checker proper reports what is wrong with the lists
  std::array<std::optional<int>, kTopicCount> counts = topic_counts(root, ignored);
  std::string path = tree_path(root, kProgressPath);
  const std::string left = "; it was left as it was";
  auto too_large = [&] {
    problem = path + " is larger than " + std::to_string(kReadLimit / 1024) +
              " KiB, far more than any progress file holds" + left;
    return false;
  };
  FileRead old = read_file(path);
  if (old.state == FileState::kNotAFile || old.state == FileState::kUnreadable) {
    problem = "cannot read " + path + left;
    return false;
  }
  if (old.truncated) return too_large();
  std::optional<std::string_view> old_bytes;
  if (old.ok()) old_bytes = old.bytes;
  RepairPlan plan = plan_repair(old_bytes, counts);
  auto tell = [&](const RepairPlan& told) {
    for (const std::string& change : told.changes) report.push_back(path + ": " + change);
  };
  if (!plan.rewrite) {
    tell(plan);
    report.push_back(path + ": nothing to change; left as it was");
    return true;
  }

  // The save's turn, and the file read again under it: a mark the program
  // saved since the first read is kept, and no save runs until this one ends.
  disk::Save save(path, kProgressSave);
  switch (save.state()) {
    case disk::Save::State::kReady:
      break;
    case disk::Save::State::kNotWritable:
      problem =
          "cannot write " + path + " (is its folder missing, or the file write-protected?)" + left;
      return false;
    case disk::Save::State::kBusy:
      problem = "cannot write " + path +
                ": another program (a copy of algorytmy saving a mark?) held its lock all the "
                "while" +
                left + "; try again";
      return false;
    case disk::Save::State::kFailed:
      problem = "cannot open " + path + " to rewrite it: " + save.failure() + left;
      return false;
  }
  if (save.old_bytes()) {
    if (save.old_bytes()->size() > kReadLimit) return too_large();
    old_bytes = *save.old_bytes();
  } else {
    old_bytes.reset();
  }
  plan = plan_repair(old_bytes, counts);
  if (!plan.rewrite) {
    tell(plan);
    report.push_back(path + ": nothing to change; left as it was");
    return true;
  }
  if (!save.commit(plan.text)) {
    problem = "cannot write " + path + ": " + save.failure() + left;
    return false;
  }
  tell(plan);
  report.push_back(path + " rewritten");
  return true;
}

}  // namespace check
