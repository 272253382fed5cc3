// Outputs pinned in every language the tools speak: a committed file a case
// and a language (FOLDER/CASE.LANG.txt), compared whole by a test and
// written anew only by hand, by a small program of the test's (its
// command line: FOLDER [CASE...]).
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "i18n/language.h"

namespace testing_support {

// The languages of the expected files, with the names they carry.
struct ExpectedLanguage {
  i18n::Language language;
  const char* code;
};
inline const ExpectedLanguage kExpectedLanguages[] = {{i18n::Language::english, "en"},
                                                      {i18n::Language::polish, "pl"}};

inline std::filesystem::path expected_file(const std::filesystem::path& folder,
                                           const std::string& name, const char* code) {
  return folder / (name + "." + code + ".txt");
}

// The file's bytes; "<missing: FILE>" when there is none, which no output is.
inline std::string read_expected(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing: " + file.string() + ">";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool write_expected(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

// The command line of a writer of expected files: FOLDER [CASE...].
struct ExpectedWriter {
  std::filesystem::path folder;
  std::set<std::string> only;  // empty: every case
  bool ok = false;
  bool wanted(const std::string& name) const { return only.empty() || only.count(name) != 0; }
};
inline ExpectedWriter expected_writer(int argc, char** argv, const char* program) {
  ExpectedWriter writer;
  if (argc < 2) {
    std::cerr << "usage: " << program << " FOLDER [CASE...]\n";
    return writer;
  }
  writer.folder = std::filesystem::absolute(argv[1]);
  if (!std::filesystem::is_directory(writer.folder)) {
    std::cerr << writer.folder.string() << ": no such folder\n";
    return writer;
  }
  writer.only = std::set<std::string>(argv + 2, argv + argc);
  writer.ok = true;
  return writer;
}

}  // namespace testing_support
