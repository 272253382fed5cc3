// The content tree's paths, all relative to the working directory.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kAboutProgramPath = "home/oprogramie.txt";
inline constexpr const char* kAboutAuthorPath = "home/oautorze.txt";

// "algorithm/" followed by the topic title.
std::string topic_directory(std::string_view title);
// The topic directory followed by "/list.txt".
std::string list_path(std::string_view directory);
// The topic directory, "/", the algorithm number in decimal and ".txt".
std::string algorithm_path(std::string_view directory, int number);
