// pngstat: questions about PNG pictures, answered on stdout (pngstat --help).
#include <iostream>
#include <string>
#include <vector>

#include "tools/pngstat/PngStat.h"

int main(int argc, char** argv) {
  return pngstat::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
