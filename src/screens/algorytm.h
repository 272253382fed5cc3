#pragma once

#include <string>

// The algorithm screen of algorithm `number` of topic `index`, whose folder
// is `directory` and title `title`: its text in a frame, the recall exercise
// and the learned mark, saved at once when toggled. Returns on "0".
void algorytm(int index, std::string directory, std::string title, int number);
