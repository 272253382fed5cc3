// A program that does nothing: the time the system takes to start and end
// a process at all, linked as the program is, to set beside its start-up.
int main() { return 0; }
