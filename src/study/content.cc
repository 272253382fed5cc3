#include "study/content.h"

std::string topic_directory(std::string_view title) {
  std::string dir = "algorithm/";
  dir += title;
  return dir;
}

std::string list_path(std::string_view directory) {
  std::string path(directory);
  path += "/list.txt";
  return path;
}

std::string algorithm_path(std::string_view directory, int number) {
  std::string path(directory);
  path += '/';
  path += std::to_string(number);
  path += ".txt";
  return path;
}
