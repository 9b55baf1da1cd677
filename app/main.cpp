/*
 * Hands the words after the program name and the standard streams to runCommandLine().
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  return app::runCommandLine(words, std::cin, std::cout, std::cerr);
}
