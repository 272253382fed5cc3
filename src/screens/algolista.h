#pragma once

#include <string>

// The list screen of topic `index` titled `title`: the topic's algorithms
// with their marks; opens the algorithm screen of the number chosen. Loads
// the progress table on entry; returns on "0".
void algolista(std::string title, int index);
