#include "shell/window/run.hpp"

// Quorvel takes no command-line options and reads no configuration file.
int main() { quorvel_shell::run(); }
