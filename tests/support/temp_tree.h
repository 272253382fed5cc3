// A content tree in a fresh temporary folder, made the working directory
// for the test and removed afterwards, even when an assertion fails. The
// program-wide objects are reset, so every test starts as the program does.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes `bytes` to `relative`, making its folders; bytes are stored as given.
  void write(const std::string& relative, std::string_view bytes) const;
  // The bytes of `relative`, or "<missing>" when there is no such file.
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_cwd_;
};

}  // namespace testing_support
