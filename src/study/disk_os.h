// The few things a save and a read need from the platform; one
// implementation a platform (disk_posix.cc, disk_win32.cc). The policy that
// puts them together is disk_save.cc's. Every open here is non-blocking and
// follows no link at its last step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "study/disk.h"

namespace disk::os {

// An open file: a descriptor or a HANDLE; kNone when there is none.
using File = std::intptr_t;
constexpr File kNone = -1;

// "/" on POSIX, "/" or "\\" on Windows.
extern const char* const kSeparators;
// The folder that holds `path`: "." for a bare name, "/" for a name at the
// root. Split at kSeparators; defined once, with the policy (disk_save.cc).
std::string folder_of(const std::string& path);

// Opens a regular file to read; kNone for anything else (no wait on a FIFO).
// `size` gets its size at the open.
File open_to_read(const std::string& path, long long& size);
// Bytes read into buf, 0 at the end, negative on an error.
long read(File file, char* buf, std::size_t n);

// Fills target.path and what look() promises, from target.named.
void look(Target& target);
// Whether a new file put in the target's place would lose what the old one
// has besides its bytes and permissions: an ACL or extended attributes.
bool has_extras(const Target& target);

// Creates `path` new, for writing; never opens what is there. kNone on
// failure, with `taken` true when the name was in use.
File create_new(const std::string& path, bool& taken);
// Gives a file just made the target's owner, group and permissions. False
// when they cannot all be had.
bool keep_owner_and_mode(File file, const Target& target);
// Opens the existing regular file `path` for a rewrite in place, taking
// the rewrite's turn from other copies; kNone when not possible.
File open_existing(const std::string& path);
long long size_of(File file);
// False when `size` bytes would pass the process's file-size limit.
bool fits_size_limit(long long size);
// Writes all of `bytes` at offset `at` in as few calls as the system allows.
bool write_at(File file, std::string_view bytes, long long at);
bool cut(File file, long long size);
bool flush(File file);
bool close(File file);
// Puts the written file `temp` in the place of the target, atomically.
bool put_in_place(const std::string& temp, const Target& target);
void flush_folder(const std::string& folder);
bool remove(const std::string& path);

// This process's id, the largest a process can have, and whether one runs
// (true when that cannot be told).
unsigned long own_pid();
unsigned long largest_pid();
bool process_runs(unsigned long pid);
// A regular file (no link, FIFO or folder) owned by this user.
bool is_own_file(const std::string& path);
// Calls `found` with every name in `folder` that starts with `prefix`.
void for_each_name(const std::string& folder, const std::string& prefix,
                   const std::function<void(const std::string&)>& found);

}  // namespace disk::os
