/*
 * Forms the content tree's paths by joining their parts with '/'.
 */
#include "study/content.h"

#include "system/disk.h"

std::string topic_directory(std::string_view title) {
  std::string dir(kAlgorithmFolder);
  dir += '/';
  dir += title;
  return dir;
}

std::string list_path(std::string_view directory) {
  std::string path(directory);
  path += '/';
  path += kListFileName;
  return path;
}

std::string algorithm_path(std::string_view directory, int number) {
  std::string path(directory);
  path += '/';
  path += std::to_string(number);
  path += ".txt";
  return path;
}

std::string tree_path(std::string_view root, std::string_view relative) {
  // Root "." with "algorithm/list.txt" gives "algorithm/list.txt" unchanged.
  if (root.empty() || root == ".") return std::string(relative);
  // Backslashes are used only where os::kSeparators holds one and the root has "\" and no "/":
  // root C:\tree with home/staty.txt gives C:\tree\home\staty.txt.
  const bool backslashes = std::string_view(os::kSeparators).find('\\') != std::string_view::npos &&
                           root.find('\\') != std::string_view::npos &&
                           root.find('/') == std::string_view::npos;
  const char separator = backslashes ? '\\' : '/';
  std::string path(root);
  // A separator is added only when the root does not already end in one, so "tree/" does not
  // become "tree//".
  if (path.find_last_of(os::kSeparators) != path.size() - 1) path += separator;
  for (char c : relative) path += c == '/' ? separator : c;
  return path;
}
