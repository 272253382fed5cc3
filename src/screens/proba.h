#pragma once

#include <string>

// The recall exercise for the algorithm file at `path`: the learner types
// the algorithm line by line up to "koniec" and sees the verdict and score.
// Returns after the key that follows the result.
void proba(std::string path);
