#include <cstdio>

#include "talvik/component.h"

int main() {
  std::printf("golfhost %s\n", talvik_version());
  return 0;
}
