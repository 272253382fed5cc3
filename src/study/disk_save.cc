// The save's policy, the same on every platform, over the calls of
// system/disk.h:
// 1. Look at the target once (through its links, unless they are refused).
// 2. Take the turn: open the old file, lock it for saves, make sure it is
//    still the file of that name (another save may have put a new one in
//    its place before the turn came), and read what it holds.
// 3. Where a new file loses nothing the old one has, write the new content
//    to a temporary file of this process, flush it and put it in the old
//    one's place: any moment reads as the old file or the new one.
// 4. Else rewrite in place, on the file the turn holds: for the progress
//    file, first bring the file to its new length with blanks, which the
//    load reads as nothing (SaveOptions::blanks_first); then the new content
//    over it in one write, then cut it to length and flush. Until the write
//    the progress file reads as the old table; after it, as the new one
//    (the load stops at the end of the sixth row).
// 5. End the turn, then remove the leftovers of saves cut short, beside the
//    file and beside the link that led to it.
#include <memory>
#include <string>

#include "study/disk.h"
#include "study/temp_name.h"
#include "system/process.h"
#include "system/signals.h"

namespace disk {

namespace {

os::Disk& fs() { return os::disk(); }

// The words of the system for the first call of a save that failed.
class FirstFailure {
 public:
  // `ok`, noting the system's words when it is false and none are yet.
  bool operator()(bool ok) {
    if (!ok && words_.empty()) words_ = fs().last_error();
    return ok;
  }
  std::string take() { return std::move(words_); }

 private:
  std::string words_;
};

// Permissions of a new file where there was none: read and write for all,
// less the umask, as any program makes a file.
constexpr unsigned kNewFileMode = 0666;
// How often a turn is taken again because a save by another copy put a new
// file in the old one's place meanwhile.
constexpr int kTurnTries = 8;

class FileSource : public text::ByteSource {
 public:
  FileSource(os::File file, long long size) : file_(file), left_(size) {}
  ~FileSource() override { fs().close(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  long read(char* buf, std::size_t n) override {
    long got = fs().read(file_, buf, n);
    if (got > 0) left_ -= got;
    return got;
  }
  // The size seen at the open tells when everything has been read, which
  // saves the final read that would only report the end.
  bool exhausted() const override { return left_ <= 0; }

 private:
  os::File file_;
  long long left_;
};

// Creates this process's temporary file for `path`. A file already at that
// name is the leftover of a dead copy that had this process id when it is
// a regular file of this user: it is removed and the create tried once
// more. Anything else there (a FIFO, a link, another user's file) is left
// alone, and kNone returned.
os::File create_temp(const std::string& temp) {
  bool taken = false;
  os::File file = fs().create_new(temp, kNewFileMode, taken);
  if (file == os::kNone && taken && fs().is_own_file(temp) && fs().remove(temp)) {
    file = fs().create_new(temp, kNewFileMode, taken);
  }
  return file;
}

bool replace_by_rename(const os::Target& target, std::string_view bytes, int new_file_mode,
                       FirstFailure& failed) {
  std::string temp = temp_name(target.path, os::own_pid());
  os::File file = create_temp(temp);
  if (!failed(file != os::kNone)) return false;
  bool kept = target.exists
                  ? fs().keep_owner_and_mode(file, target)
                  : new_file_mode < 0 || fs().set_mode(file, static_cast<unsigned>(new_file_mode));
  bool ok = failed(kept) && failed(fs().write_at(file, bytes, 0)) && failed(fs().flush(file));
  ok = failed(fs().close(file)) && ok;
  if (ok) ok = failed(fs().put_in_place(temp, target));
  if (!ok) {
    fs().remove(temp);
    return false;
  }
  // Make the rename itself last across a power cut.
  fs().flush_folder(os::folder_of(target.path));
  return true;
}

// Rewrites the file open as `file` (the turn's), which holds `old`, and
// closes it. Where a step fails once the file has begun to change, `old`
// is written back, so that the file holds the old content again.
bool rewrite_in_place(os::File file, std::string_view bytes, std::string_view old,
                      bool blanks_first, FirstFailure& failed) {
  long long old_size = static_cast<long long>(old.size());
  long long new_size = static_cast<long long>(bytes.size());
  bool ok = true;
  if (blanks_first && new_size > old_size) {
    // Takes the space first: a full disk or a file-size limit stops the
    // save here.
    std::string blanks(static_cast<std::size_t>(new_size - old_size), ' ');
    ok = failed(fs().write_at(file, blanks, old_size));
  } else if (!fs().fits_size_limit(new_size)) {
    // A limit below the new length would stop the one write half-way.
    ok = failed(false);
  }
  ok = ok && failed(fs().write_at(file, bytes, 0)) && failed(fs().cut(file, new_size)) &&
       failed(fs().flush(file));
  if (!ok) {
    fs().write_at(file, old, 0);
    fs().cut(file, old_size);
    fs().flush(file);
  }
  // A network file system may tell of a failed write only at the close;
  // what the file holds then is the old content or the new.
  return failed(fs().close(file)) && ok;
}

// Removes what saves of the file `path` cut short left beside it: the
// temporary files, regular and of this user, of processes that are gone.
void remove_leftovers(const std::string& path) {
  std::string folder = os::folder_of(path);
  std::string name = os::last_name_of(path);
  unsigned long self = os::own_pid();
  unsigned long largest = 0;  // asked for only when a name is found
  fs().for_each_name(folder, name, [&](const std::string& entry) {
    unsigned long pid = temp_owner(entry, name);
    if (pid == 0) return;
    if (largest == 0) largest = os::largest_pid();
    if (pid > largest) return;
    std::string full = folder + "/" + entry;
    if (!fs().is_own_file(full) || (pid != self && os::process_runs(pid))) return;
    fs().remove(full);
  });
}

// Reads the whole file open as `file` from its start. False on an error.
bool read_whole(os::File file, std::string& bytes) {
  char piece[16 * 1024];
  for (;;) {
    long n = fs().read(file, piece, sizeof piece);
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(piece, static_cast<std::size_t>(n));
  }
}

}  // namespace

Opened open(const std::string& path) {
  Opened opened;
  long long size = 0;
  os::File file = fs().open_to_read(path, size, opened.missing);
  if (file != os::kNone) opened.source = std::make_unique<FileSource>(file, size);
  return opened;
}

Save::Save(const std::string& path, SaveOptions options) : options_(options) {
  target_.named = path;
  fs().look(target_, options.links == Links::kFollow);
  if (!target_.writable) return;
  if (!target_.exists) {
    state_ = State::kReady;
    return;
  }
  state_ = State::kFailed;
  for (int i = 0; i < kTurnTries; ++i) {
    turn_ = fs().open_existing(target_.path);
    if (turn_ == os::kNone) {
      failure_ = fs().last_error();
      return;
    }
    if (!fs().take_turn(turn_)) {
      end_turn();
      state_ = State::kBusy;
      return;
    }
    if (fs().still_named(turn_, target_.path)) break;
    end_turn();
  }
  if (turn_ == os::kNone) return;
  std::string bytes;
  if (!read_whole(turn_, bytes)) {
    failure_ = fs().last_error();
    end_turn();
    return;
  }
  old_bytes_ = std::move(bytes);
  state_ = State::kReady;
}

Save::~Save() { end_turn(); }

void Save::end_turn() {
  if (turn_ == os::kNone) return;
  fs().close(turn_);
  turn_ = os::kNone;
}

bool Save::commit(std::string_view bytes) {
  if (!ready()) return false;
  state_ = State::kNotWritable;  // once
  signals::QuietFileSizeLimit quiet;
  FirstFailure failed;
  // A rename would give a file with other names a new file under this name
  // only, and a new file lacks the old one's ACL and extended attributes.
  bool saved = (!target_.exists || (target_.one_name && !fs().has_extras(target_))) &&
               replace_by_rename(target_, bytes, options_.new_file_mode, failed);
  if (!saved && target_.exists && turn_ != os::kNone) {
    // The rename's failure counts no more: the rewrite's words are the ones.
    failed.take();
    saved = rewrite_in_place(turn_, bytes, old_bytes_.value_or(""), options_.blanks_first, failed);
    turn_ = os::kNone;  // closed by the rewrite
  }
  end_turn();
  if (!saved) failure_ = failed.take();
  if (saved) {
    remove_leftovers(target_.path);
    // Beside the link too, where saves that did not follow links wrote.
    if (target_.path != target_.named) remove_leftovers(target_.named);
  }
  return saved;
}

bool replace(const std::string& path, std::string_view bytes, SaveOptions options) {
  Save save(path, options);
  return save.commit(bytes);
}

}  // namespace disk
