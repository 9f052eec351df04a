#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pngstat {

// A picture as 8-bit RGBA, rows top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// Any PNG libpng reads (palette, grey, 16-bit: converted); none with the reason in error.
std::optional<Picture> Load(const std::string& path, std::string& error);

using Rgba = std::array<int, 4>;

// Pixels in [x, x + w) x [y, y + h) whose R, G and B (and A when checkA) each lie within
// tolerance of colour's.
long long CountNear(const Picture& picture, const Rgba& colour, bool checkA, int tolerance, int x, int y, int w, int h);

struct Difference {
  long long differing = 0;  // pixels with a channel differing by more than the tolerance
  int largest = 0;          // the largest difference of one channel anywhere
};
// The pictures must have the same size.
Difference Compare(const Picture& a, const Picture& b, int tolerance);

// The command line (arguments after the program name); prints answers on out and errors on err.
// Returns the exit code: 0 done (diff: no pixel differs beyond the tolerance), 1 diff found a
// difference (or the sizes differ), 2 a bad command line or an unreadable picture.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const HelpText;

}  // namespace pngstat
