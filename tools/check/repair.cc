#include "check/repair.h"

#include "check/findings.h"
#include "check/progress_rules.h"
#include "check/tree.h"
#include "i18n/format.h"
#include "i18n/translate.h"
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
    const std::string line = std::to_string(old.stop_line);
    if (stopped_at_mark(old, bytes)) {
      changes.push_back(i18n::format(
          i18n::tr("line %s: the file begins with a UTF-8 byte order mark, at which the program "
                   "stops reading, so it shows no marks; the rows are written as it shows them "
                   "(to keep the marks behind the byte order mark, save the file without one "
                   "first, then repair again)"),
          {line}));
    } else {
      const char* what =
          old.beyond_range
              ? i18n::tr(
                    "line %1$s: %2$s is beyond the integers the program reads: the program "
                    "stops reading there, so the marks before it are kept and everything "
                    "from there on is dropped")
              : i18n::tr(
                    "line %1$s: %2$s is not an integer: the program stops reading there, "
                    "so the marks before it are kept and everything from there on is "
                    "dropped");
      changes.push_back(i18n::format(what, {line, in_quotes(old.stop_text, 40)}));
    }
  }
  if (old.extra_line != 0) {
    changes.push_back(i18n::format(i18n::tr("line %s: the text after the last row, which the "
                                            "program never reads, is dropped"),
                                   {std::to_string(old.extra_line)}));
  }
}

// "(3 of them learned)": how many of the marks a change drops were learned.
std::string learned_of_them(int learned) {
  return count_of(learned, i18n::trn("%s of them learned", "%s of them learned", learned));
}

// The change for the marks of algorithms `from` to `to` that are dropped,
// in the words of `one` (for a single algorithm) or `range`.
std::string dropped(const char* one, const char* range, const std::string& name, int from, int to,
                    int learned) {
  if (from == to) return i18n::format(one, {name, std::to_string(from), learned_of_them(learned)});
  return i18n::format(range,
                      {name, std::to_string(from), std::to_string(to), learned_of_them(learned)});
}

// Those that the program skips, past the ninth.
std::string drop_skipped(const std::string& name, int from, int to, int learned) {
  return dropped(i18n::tr("%1$s: marks of algorithm %2$s, which the program skips, dropped (%3$s)"),
                 i18n::tr("%1$s: marks of algorithms %2$s to %3$s, which the program skips, "
                          "dropped (%4$s)"),
                 name, from, to, learned);
}

// Those that the list no longer has.
std::string drop_beyond_list(const std::string& name, int from, int to, int learned) {
  return dropped(i18n::tr("%1$s: marks of algorithm %2$s dropped, as the list has no such "
                          "algorithms (%3$s)"),
                 i18n::tr("%1$s: marks of algorithms %2$s to %3$s dropped, as the list has no "
                          "such algorithms (%4$s)"),
                 name, from, to, learned);
}

// The change for the marks of algorithms `from` to `to` that the row lacks:
// they are added, unlearned.
std::string add_unlearned(const std::string& name, int from, int to) {
  if (from == to) {
    return i18n::format(i18n::tr("%1$s: marks for algorithm %2$s added, unlearned"),
                        {name, std::to_string(from)});
  }
  return i18n::format(i18n::tr("%1$s: marks for algorithms %2$s to %3$s added, unlearned"),
                      {name, std::to_string(from), std::to_string(to)});
}

// The change for a row the load never reaches, written with `want` marks:
// it is missing from the file, or stands behind the text the load stops at
// (`behind`).
std::string write_absent(const std::string& name, bool behind, int want) {
  if (want == 0) {
    return i18n::format(behind ? i18n::tr("%s: behind where the program stops reading; written "
                                          "with no marks")
                               : i18n::tr("%s: missing; written with no marks"),
                        {name});
  }
  const char* form = behind ? i18n::trn(
                                  "%1$s: behind where the program stops reading; written with %2$s "
                                  "unlearned mark",
                                  "%1$s: behind where the program stops reading; written with %2$s "
                                  "unlearned marks",
                                  want)
                            : i18n::trn("%1$s: missing; written with %2$s unlearned mark",
                                        "%1$s: missing; written with %2$s unlearned marks", want);
  return i18n::format(form, {name, std::to_string(want)});
}

// The change for a row whose list gives no count to agree with: it stays
// as the program reads it (or, absent, is written with no marks).
std::string keep_uncounted(const std::string& name, bool present, bool behind) {
  const char* form =
      present ? i18n::tr(
                    "%s: kept as the program reads it, since its list file gives no usable "
                    "count; fix the list first")
      : behind ? i18n::tr(
                     "%s: behind where the program stops reading; written with no marks, since "
                     "its list file gives no usable count; fix the list first")
               : i18n::tr(
                     "%s: missing; written with no marks, since its list file gives no usable "
                     "count; fix the list first");
  return i18n::format(form, {name});
}

}  // namespace

RepairPlan plan_repair(std::optional<std::string_view> old_bytes,
                       const std::array<std::optional<int>, kTopicCount>& counts) {
  RepairPlan plan;
  // The table as the program loads it; a missing file loads as an empty one.
  const std::string_view bytes = old_bytes.value_or("");
  const ProgressRead old = read_progress(bytes);
  if (!old_bytes)
    plan.changes.push_back(i18n::tr("there was no progress file: a new one is written"));
  tell_what_the_load_drops(old, bytes, plan.changes);

  // A row the load never reaches is missing from the file, or stands behind
  // the text the load stops at.
  const bool behind = !old.stop_text.empty();
  for (int r = 0; r < kTopicCount; ++r) {
    const std::string name = row_name(r);
    const ProgressRow& seen = old.rows[static_cast<std::size_t>(r)];
    const bool present = seen.values > 0 || r < old.rows_ended;
    const int have = mark_count(old.table, r);
    int want = have;
    if (seen.values > kMaxAlgorithms) {
      plan.changes.push_back(
          drop_skipped(name, kMaxAlgorithms + 1, seen.values, seen.skipped_learned));
    }
    if (const std::optional<int>& count = counts[static_cast<std::size_t>(r)]) {
      want = *count;
      if (!present) {
        if (old_bytes) plan.changes.push_back(write_absent(name, behind, want));
      } else if (have < want) {
        plan.changes.push_back(add_unlearned(name, have + 1, want));
      } else if (have > want) {
        int learned = 0;
        for (int k = want + 1; k <= have; ++k) learned += old.table[r][k] != 0;
        plan.changes.push_back(drop_beyond_list(name, want + 1, have, learned));
      }
    } else {
      // No count to agree with: the row stays as the program reads it.
      plan.changes.push_back(keep_uncounted(name, present, behind));
    }
    for (int k = 1; k <= want; ++k) {
      int mark = k <= have ? old.table[r][k] : 0;
      // Any mark but 0 shows as learned; the program itself writes 1.
      if (counts[static_cast<std::size_t>(r)] && mark != 0 && mark != 1) {
        plan.changes.push_back(
            i18n::format(i18n::tr("%1$s: the mark of algorithm %2$s was %3$s, now 1 (learned)"),
                         {name, std::to_string(k), std::to_string(mark)}));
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
        i18n::tr("the marks agree already; rewritten in the program's own layout "
                 "(one row a line, CRLF line breaks)"));
  }
  return plan;
}

bool repair_progress(const std::string& root, std::vector<std::string>& report,
                     std::string& problem) {
  Findings ignored;  // the checker proper reports what is wrong with the lists
  std::array<std::optional<int>, kTopicCount> counts = topic_counts(root, ignored);
  std::string path = tree_path(root, kProgressPath);
  auto too_large = [&] {
    problem = i18n::format(i18n::tr("%1$s is larger than %2$s KiB, far more than any progress "
                                    "file holds; it was left as it was"),
                           {path, std::to_string(kReadLimit / 1024)});
    return false;
  };
  FileRead old = read_file(path);
  if (old.state == FileState::kNotAFile || old.state == FileState::kUnreadable) {
    problem = i18n::format(i18n::tr("cannot read %s; it was left as it was"), {path});
    return false;
  }
  if (old.truncated) return too_large();
  std::optional<std::string_view> old_bytes;
  if (old.ok()) old_bytes = old.bytes;
  RepairPlan plan = plan_repair(old_bytes, counts);
  auto tell = [&](const RepairPlan& told) {
    for (const std::string& change : told.changes) report.push_back(path + ": " + change);
  };
  auto unchanged = [&] {
    tell(plan);
    report.push_back(i18n::format(i18n::tr("%s: nothing to change; left as it was"), {path}));
    return true;
  };
  if (!plan.rewrite) return unchanged();

  // The save's turn, and the file read again under it: a mark the program
  // saved since the first read is kept, and no save runs until this one ends.
  disk::Save save(path, kProgressSave);
  switch (save.state()) {
    case disk::Save::State::kReady:
      break;
    case disk::Save::State::kNotWritable:
      problem = i18n::format(i18n::tr("cannot write %s (is its folder missing, or the file "
                                      "write-protected?); it was left as it was"),
                             {path});
      return false;
    case disk::Save::State::kBusy:
      problem = i18n::format(i18n::tr("cannot write %s: another program (a copy of algorytmy "
                                      "saving a mark?) held its lock all the while; it was left "
                                      "as it was; try again"),
                             {path});
      return false;
    case disk::Save::State::kFailed:
      problem =
          i18n::format(i18n::tr("cannot open %1$s to rewrite it: %2$s; it was left as it was"),
                       {path, save.failure()});
      return false;
  }
  if (save.old_bytes()) {
    if (save.old_bytes()->size() > kReadLimit) return too_large();
    old_bytes = *save.old_bytes();
  } else {
    old_bytes.reset();
  }
  plan = plan_repair(old_bytes, counts);
  if (!plan.rewrite) return unchanged();
  if (!save.commit(plan.text)) {
    problem = i18n::format(i18n::tr("cannot write %1$s: %2$s; it was left as it was"),
                           {path, save.failure()});
    return false;
  }
  tell(plan);
  report.push_back(i18n::format(i18n::tr("%s rewritten"), {path}));
  return true;
}

}  // namespace check
