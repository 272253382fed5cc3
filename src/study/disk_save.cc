// The save's policy, the same on every platform, over the primitives of
// disk_os.h:
// 1. Look at the target once (through its links).
// 2. Where a new file loses nothing the old one has, write the table to a
//    temporary file of this process, flush it and put it in the old one's
//    place: any moment reads as the old file or the new one.
// 3. Else rewrite in place: first bring the file to its new length with
//    blanks, which the load reads as nothing, then the new table over it in
//    one write, then cut it to length and flush. Until the write the file
//    reads as the old table; after it, as the new one (the load stops at
//    the end of the sixth row).
// 4. Then remove the leftovers of saves cut short, beside the file and
//    beside the link that led to it.
#include <memory>
#include <string>

#include "study/disk.h"
#include "study/disk_os.h"
#include "study/temp_name.h"
#include "system/signals.h"

namespace disk {

namespace {

class FileSource : public text::ByteSource {
 public:
  FileSource(os::File file, long long size) : file_(file), left_(size) {}
  ~FileSource() override { os::close(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  long read(char* buf, std::size_t n) override {
    long got = os::read(file_, buf, n);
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

std::string name_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of(os::kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates this process's temporary file for `path`. A file already at that
// name is the leftover of a dead copy that had this process id when it is
// a regular file of this user: it is removed and the create tried once
// more. Anything else there (a FIFO, a link, another user's file) is left
// alone, and kNone returned.
os::File create_temp(const std::string& temp) {
  bool taken = false;
  os::File file = os::create_new(temp, taken);
  if (file == os::kNone && taken && os::is_own_file(temp) && os::remove(temp)) {
    file = os::create_new(temp, taken);
  }
  return file;
}

bool replace_by_rename(const Target& target, std::string_view bytes) {
  std::string temp = temp_name(target.path, os::own_pid());
  os::File file = create_temp(temp);
  if (file == os::kNone) return false;
  bool ok = (!target.exists || os::keep_owner_and_mode(file, target)) &&
            os::write_at(file, bytes, 0) && os::flush(file);
  ok = os::close(file) && ok;
  if (ok) ok = os::put_in_place(temp, target);
  if (!ok) {
    os::remove(temp);
    return false;
  }
  // Make the rename itself last across a power cut.
  os::flush_folder(os::folder_of(target.path));
  return true;
}

bool rewrite_in_place(const Target& target, std::string_view bytes) {
  os::File file = os::open_existing(target.path);
  if (file == os::kNone) return false;
  long long old_size = os::size_of(file);
  long long new_size = static_cast<long long>(bytes.size());
  bool ok = old_size >= 0;
  if (ok && new_size > old_size) {
    // Takes the space first: a full disk or a file-size limit stops the
    // save here, and the blanks go again.
    std::string blanks(static_cast<std::size_t>(new_size - old_size), ' ');
    if (!os::write_at(file, blanks, old_size)) {
      os::cut(file, old_size);
      ok = false;
    }
  } else if (ok) {
    // A limit below the new length would stop the one write half-way.
    ok = os::fits_size_limit(new_size);
  }
  ok = ok && os::write_at(file, bytes, 0) && os::cut(file, new_size) && os::flush(file);
  ok = os::close(file) && ok;
  return ok;
}

// Removes what saves of the file `path` cut short left beside it: the
// temporary files, regular and of this user, of processes that are gone.
void remove_leftovers(const std::string& path) {
  std::string folder = os::folder_of(path);
  std::string name = name_of(path);
  unsigned long self = os::own_pid();
  unsigned long largest = 0;  // asked for only when a name is found
  os::for_each_name(folder, name, [&](const std::string& entry) {
    unsigned long pid = temp_owner(entry, name);
    if (pid == 0) return;
    if (largest == 0) largest = os::largest_pid();
    if (pid > largest) return;
    std::string full = folder + "/" + entry;
    if (!os::is_own_file(full) || (pid != self && os::process_runs(pid))) return;
    os::remove(full);
  });
}

}  // namespace

std::string os::folder_of(const std::string& path) {
  std::string::size_type slash = path.find_last_of(os::kSeparators);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::unique_ptr<text::ByteSource> open_for_reading(const std::string& path) {
  long long size = 0;
  os::File file = os::open_to_read(path, size);
  if (file == os::kNone) return nullptr;
  return std::make_unique<FileSource>(file, size);
}

Target look(const std::string& path) {
  Target target;
  target.named = path;
  os::look(target);
  return target;
}

bool replace(const Target& target, std::string_view bytes) {
  if (!target.writable) return false;
  signals::QuietFileSizeLimit quiet;
  // A rename would give a file with other names a new file under this name
  // only, and a new file lacks the old one's ACL and extended attributes.
  bool saved = (!target.exists || (target.one_name && !os::has_extras(target))) &&
               replace_by_rename(target, bytes);
  if (!saved && target.exists) saved = rewrite_in_place(target, bytes);
  if (saved) {
    remove_leftovers(target.path);
    // Beside the link too, where saves that did not follow links wrote.
    if (target.path != target.named) remove_leftovers(target.named);
  }
  return saved;
}

bool can_replace(const std::string& path) { return look(path).writable; }

bool replace(const std::string& path, std::string_view bytes) { return replace(look(path), bytes); }

}  // namespace disk
