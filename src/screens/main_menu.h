#pragma once

// The main menu: the topics, the two information screens, or the end.
// Returns 0, the program's exit status, when the learner presses "0".
int main_menu();
