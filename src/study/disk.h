// The file system as the program needs it: reading a file of the tree, and
// saving the progress file. The save's policy is one portable unit
// (disk_save.cc) over a few primitives a platform (disk_os.h).
//
// What a save promises:
// - At every moment of it, and after a death at any of its steps, the file
//   holds the old table or the new one, whole, as the program's load reads
//   it; a reader at any moment sees one of the two. (On the in-place route a
//   power cut can still tear the write: no journal fits in a folder that
//   takes no new file.)
// - It fails silently: on failure the old content stays and the result is
//   false; the program goes on.
// - It keeps what the file is besides its bytes: links stay links (the file
//   they lead to gets the new bytes), its other names (hard links), its
//   permissions, owner and group, its ACL and extended attributes (security
//   and attributes on Windows).
// - It never opens, empties or blocks on a file that is not its own: its
//   temporary file is created new, and only its own leftovers (of copies
//   that are gone) are removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/byte_source.h"

namespace disk {

// Opens an existing regular file for reading, in binary (the text rules are
// the reader's). Never blocks: a FIFO, a device, a socket or a folder gives
// nullptr, as a file that cannot be opened does.
std::unique_ptr<text::ByteSource> open_for_reading(const std::string& path);

// The file a save of a path writes, looked at once at the start of the save:
// the end of its chain of symbolic links, and what is there now.
struct Target {
  std::string named;                         // the path as given
  std::string path;                          // the file written: the end of the link chain
  bool writable = false;                     // a plain open for writing would succeed
  bool exists = false;                       // there is an old file (a regular one)
  bool one_name = true;                      // it has no other name (hard link)
  unsigned long uid = 0, gid = 0, mode = 0;  // POSIX: what the new file keeps
};

// Looks at `path` as an open for writing would (through its links). Never
// fails: a path that cannot be saved gives a target that is not writable.
Target look(const std::string& path);

// Replaces the whole content of the target as promised above. Where its
// folder takes a new file and a new file keeps all the old one had, the
// bytes go to a new file beside it, flushed and renamed over it; else the
// file is rewritten in place. Then the leftovers of saves cut short are
// removed. False, with the old content kept, on failure.
bool replace(const Target& target, std::string_view bytes);

// look() then the checks or the save above, for a caller with only a path.
bool can_replace(const std::string& path);
bool replace(const std::string& path, std::string_view bytes);

}  // namespace disk
