// The file system as the program and its tools reach it: the few calls the
// reads, the saves and the launcher's copies are made of. Every call goes
// through the installed Disk, the real one unless a test installs its own
// (one that fails a chosen call: tests/support/failing_disk.h), as ninja's
// tests put a virtual file system behind its DiskInterface. The real one
// is one unit a platform (disk_posix.cc, disk_win32.cc). No call here ever
// blocks on a file that is not a regular one, or follows a link at the
// last step of a path it creates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace os {

// An open file: a descriptor or a HANDLE; kNone when there is none.
using File = std::intptr_t;
inline constexpr File kNone = -1;

// "/" on POSIX, "/" or "\\" on Windows.
extern const char* const kSeparators;
// The folder that holds `path`: "." for a bare name, "/" for a name at the
// root. Split at kSeparators.
std::string folder_of(const std::string& path);
// The last part of `path`.
std::string last_name_of(const std::string& path);

// The file a save of a path writes, looked at once at the start of the save.
struct Target {
  std::string named;                         // the path as given
  std::string path;                          // the file written: the end of its chain of links
  bool writable = false;                     // a plain open for writing would succeed
  bool exists = false;                       // there is an old file (a regular one)
  bool one_name = true;                      // it has no other name (hard link)
  unsigned long uid = 0, gid = 0, mode = 0;  // POSIX: what the new file keeps
};

// The calls; each is one system call or a few. The real file system's; a
// test derives from it and fails what it chooses.
class Disk {
 public:
  virtual ~Disk() = default;

  // Opens a regular file to read; kNone for anything else (no wait on a
  // FIFO), with `missing` true when there is no such file at all (so that
  // "no file" and "a file that cannot be read" differ). `size` gets its
  // size at the open. Waits for the turn of a save (shared, kTurnWait).
  virtual File open_to_read(const std::string& path, long long& size, bool& missing);
  // Bytes read into buf, 0 at the end, negative on an error.
  virtual long read(File file, char* buf, std::size_t n);

  // Fills target.path and what Target promises, from target.named: through
  // its links when `follow_links`, else a link there is not writable.
  virtual void look(Target& target, bool follow_links);
  // Whether a new file in the target's place would lose what the old one has
  // besides its bytes and permissions: an ACL or extended attributes.
  virtual bool has_extras(const Target& target);

  // Opens the existing regular file `path` (no link) to read and write, for
  // a save's turn; kNone when not possible.
  virtual File open_existing(const std::string& path);
  // Takes the exclusive turn of saves on a file open_existing() opened,
  // waiting kTurnWait at most; false when another holds it all that time.
  virtual bool take_turn(File file);
  // Whether `path` still names the file open as `file` (a save by another
  // copy may have put a new file in its place meanwhile).
  virtual bool still_named(File file, const std::string& path);

  // Creates `path` new, for writing, with permissions `mode` (POSIX, less
  // the umask); never opens what is there. kNone on failure, with `taken`
  // true when the name was in use.
  virtual File create_new(const std::string& path, unsigned mode, bool& taken);
  // Gives a file just made the target's owner, group and permissions. False
  // when they cannot all be had.
  virtual bool keep_owner_and_mode(File file, const Target& target);
  // Gives a file exactly permissions `mode`, whatever the umask (POSIX).
  virtual bool set_mode(File file, unsigned mode);
  virtual long long size_of(File file);
  // False when `size` bytes would pass the process's file-size limit.
  virtual bool fits_size_limit(long long size);
  // Writes all of `bytes` at offset `at` in as few calls as the system allows.
  virtual bool write_at(File file, std::string_view bytes, long long at);
  virtual bool cut(File file, long long size);
  virtual bool flush(File file);
  virtual bool close(File file);
  // Puts the written file `temp` in the place of the target, atomically.
  virtual bool put_in_place(const std::string& temp, const Target& target);
  virtual void flush_folder(const std::string& folder);
  virtual bool remove(const std::string& path);
  // Makes the folder `path` with permissions `mode` (POSIX: exactly so,
  // whatever the umask, and set-group-id where its folder passes that
  // bit on); true when it is a folder already.
  virtual bool make_folder(const std::string& path, unsigned mode);

  // What the last call that failed met, in words of the system.
  virtual std::string last_error();

  // A regular file (no link, FIFO or folder) owned by this user.
  virtual bool is_own_file(const std::string& path);
  // Calls `found` with every name in `folder` that starts with `prefix`.
  virtual void for_each_name(const std::string& folder, const std::string& prefix,
                             const std::function<void(const std::string&)>& found);
};

// The installed Disk: the real one unless a test put its own in.
Disk& disk();
// Installs `replacement` (nullptr: the real one again); returns the one it
// replaces, nullptr for the real one.
Disk* use_disk(Disk* replacement);

}  // namespace os
