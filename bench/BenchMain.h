// The main of a benchmark program that builds scenes: the scene goes before the engine's
// registries do.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

#define TALVIK_BENCHMARK_MAIN()                                         \
  int main(int argc, char** argv) {                                     \
    benchmark::Initialize(&argc, argv);                                 \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;   \
    benchmark::RunSpecifiedBenchmarks();                                \
    benchmark::Shutdown();                                              \
    engine::Runtime::Shutdown();                                        \
    return 0;                                                           \
  }
