// The titles record (kTitlesPath): beside the marks, the titles of the
// lists the marks were made against, so that marks follow their titles
// when the lists change. For each topic, in topic order, the number of its
// titles on a line, then one title a line, as a list file holds them, with
// the files' line break. Pure: values in, values out.
#pragma once

#include <string>
#include <string_view>

#include "study/lists.h"

std::string format_titles(const TopicTitles& titles);
TopicTitles parse_titles(std::string_view record);
