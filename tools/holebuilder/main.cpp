/*
 * Passes the arguments after the program name to RunHoleBuilder and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/holebuilder/HoleBuilderCli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Talvik::Tools::RunHoleBuilder(std::move(args), std::cerr);
}
