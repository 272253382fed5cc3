// Reading a file of the tree and saving one, over the file system's calls
// (system/disk.h). One policy for every platform (disk_save.cc).
//
// What a save promises:
// - At every moment of it, and after a death at any of its steps, the file
//   holds the old content or the new one, whole, as the program's readers
//   read it; a reader at any moment sees one of the two. (On the in-place
//   route a power cut can still tear the write: no journal fits in a folder
//   that takes no new file.)
// - Saves of one file take turns: from the start of a save to its end no
//   other save of the file runs, and what the file held when its turn came
//   is read under it (old_bytes()), so that a save can keep what another
//   copy saved since its own last read. A turn waited for in vain fails the
//   save, and says so (busy).
// - It fails silently: on failure the old content stays and the result is
//   false; the program goes on. (Only a close that fails once the file is
//   written, as a network file system may tell of a lost write, leaves it
//   unknown whether the file holds the old content or the new.)
// - It keeps what the file is besides its bytes: links stay links (the file
//   they lead to gets the new bytes), its other names (hard links), its
//   permissions, owner and group, its ACL and extended attributes (security
//   and attributes on Windows).
// - It never opens, empties or blocks on a file that is not its own: its
//   temporary file is created new, and only its own leftovers (of copies
//   that are gone) are removed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "system/disk.h"
#include "text/byte_source.h"

namespace disk {

// An open for reading: the bytes' source, or why there is none.
struct Opened {
  std::unique_ptr<text::ByteSource> source;
  // No source because there is no such file (or no folder on its path):
  // the file is missing, which is no failure of the read.
  bool missing = false;
};

// Opens an existing regular file for reading, in binary (the text rules are
// the reader's). Never blocks: a FIFO, a device, a socket or a folder gives
// no source, as a file that cannot be opened does.
Opened open(const std::string& path);

// Whether a save follows a link at the path to the file it leads to (the
// program's own files), or takes a link there for a file it must not write
// (a folder that others may have written into).
enum class Links { kFollow, kRefuse };

// How one file is saved.
struct SaveOptions {
  Links links = Links::kFollow;
  // The permissions, exactly, of a file made where there was none (POSIX);
  // -1 for a program's usual 0666 less the umask.
  int new_file_mode = -1;
  // On the in-place route, the file grows with blanks before the new
  // content is written over it: for a file whose readers take blanks for
  // nothing (the progress file), which so reads as the old content until
  // the one write. Other files are written over and then cut.
  bool blanks_first = false;
};

// One save of a file: looks at it, takes its turn and reads what it holds,
// then replaces its whole content once with commit().
class Save {
 public:
  enum class State {
    kReady,        // commit() may be called
    kNotWritable,  // a missing folder, a write-protected file, no regular file
    kBusy,         // another save held the turn all the while
    kFailed,       // the file could not be opened or read
  };

  explicit Save(const std::string& path, SaveOptions options = {});
  ~Save();
  Save(const Save&) = delete;
  Save& operator=(const Save&) = delete;

  State state() const { return state_; }
  bool ready() const { return state_ == State::kReady; }
  // What the file held when the turn was taken; nothing when there was none.
  const std::optional<std::string>& old_bytes() const { return old_bytes_; }
  // Replaces the file's content with `bytes` as promised above, then ends
  // the turn. False, the old content kept, on failure or when not ready.
  bool commit(std::string_view bytes);
  // After a failed commit(), or in the state kFailed: what the system said
  // of the step that failed.
  const std::string& failure() const { return failure_; }

 private:
  void end_turn();

  os::Target target_;
  SaveOptions options_;
  os::File turn_ = os::kNone;
  State state_ = State::kNotWritable;
  std::optional<std::string> old_bytes_;
  std::string failure_;
};

// A whole save of `bytes` to `path`, for a caller that keeps nothing of the
// old content. False, the old content kept, on failure.
bool replace(const std::string& path, std::string_view bytes, SaveOptions options = {});

}  // namespace disk
