/*
 * Answers questions about PNG files by decoding each picture completely into RGBA bytes and
 * scanning those bytes. Run picks the command, turns argument texts into numbers, loads the
 * pictures and prints the answer. The helpers in the unnamed namespace throw Usage for bad
 * arguments and unreadable files alike, and Run catches it in one place and returns 2. Load,
 * CountNear and Compare don't throw Usage and know nothing of the command line; they work with
 * rows counted from the top, so Run converts bottom-left positions before calling them.
 */
#include "tools/pngstat/PngStat.h"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ostream>

namespace pngstat {

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this file.
const char* const HelpText = R"(pngstat: answers questions about PNG pictures.

Usage:
  pngstat [--bottom-left] size FILE.png
      prints "WxH"
  pngstat [--bottom-left] pixel FILE.png X Y
      prints the colour at (X, Y) as "R G B A" (0..255 each)
  pngstat [--bottom-left] count FILE.png R,G,B[,A] TOLERANCE [X Y W H]
      prints "N of M": N pixels of the M inside the rectangle (default: the whole
      picture; it is clipped to the picture) whose R, G and B (and A, when given)
      each lie within TOLERANCE of the colour's
  pngstat diff A.png B.png [TOLERANCE]
      prints "differing N largest D": N pixels with some channel differing by more
      than TOLERANCE (default 0), D the largest difference of one channel; exit
      code 1 when N > 0, or (printing "sizes differ: WxH WxH") when the sizes do
  pngstat --help

Positions are pixels from the top-left corner, x to the right and y down; with
--bottom-left, y counts up from the bottom row, as the component's touch positions
and golfhost's input lines do. Exit codes: 0 answered, 1 diff found a difference,
2 a bad command line or a picture that cannot be read (with the reason).
)";

std::optional<Picture> Load(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: four
  // bytes per pixel here.
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which is the layout Picture::At computes with. On
  // success libpng releases the image's resources itself, so only the failure paths call
  // png_image_free.
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

long long CountNear(const Picture& picture, const Rgba& colour, bool checkA, int tolerance, int x, int y, int w, int h) {
  // Clips the rectangle to the picture so At is never asked for a pixel outside it. A rectangle
  // entirely outside leaves x1 <= x0 or y1 <= y0, and the loops count nothing.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(picture.width, x + w), y1 = std::min(picture.height, y + h);
  const int channels = checkA ? 4 : 3;
  long long count = 0;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const std::uint8_t* p = picture.At(px, py);
      bool near = true;
      for (int c = 0; c < channels && near; ++c) near = std::abs(p[c] - colour[c]) <= tolerance;
      count += near;
    }
  return count;
}

Difference Compare(const Picture& a, const Picture& b, int tolerance) {
  Difference d;
  // Indexes b with a's offsets, hence the need for equal sizes.
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    // Updated whatever the tolerance: with tolerance 5 and a single pixel off by 3, the result is
    // differing 0, largest 3.
    d.largest = std::max(d.largest, worst);
    d.differing += worst > tolerance;
  }
  return d;
}

namespace {

// Thrown to end a command with exit code 2; message is printed after the program's name.
struct Usage {
  std::string message;
};

// The default limits also keep sums such as x + w far from int overflow.
int Whole(const std::string& text, const char* what, int min = -1000000, int max = 1000000) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end check refuses "12x"; a
  // number too large for int is reported through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw Usage{std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not '" + text + "'"};
  return value;
}

// "R,G,B" or "R,G,B,A", each 0..255.
Rgba Colour(const std::string& text, bool& hasAlpha) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Empty pieces are kept: "1,2," gives "1", "2" and "", and Whole then refuses the last one.
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3 && parts.size() != 4) throw Usage{"the colour must be R,G,B or R,G,B,A, not '" + text + "'"};
  Rgba colour{0, 0, 0, 255};
  for (std::size_t i = 0; i < parts.size(); ++i) colour[i] = Whole(parts[i], "a colour channel", 0, 255);
  hasAlpha = parts.size() == 4;
  return colour;
}

Picture Read(const std::string& path) {
  std::string error;
  auto picture = Load(path, error);
  if (!picture) throw Usage{error};
  return *picture;
}

}  // namespace

int Run(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = argsIn;
  bool bottomLeft = false;
  // Recognised only as the first argument; erasing it puts the command at args[0] in either case.
  if (!args.empty() && args[0] == "--bottom-left") {
    bottomLeft = true;
    args.erase(args.begin());
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? err : out) << HelpText;
    return args.empty() ? 2 : 0;
  }
  // A rectangle's or a pixel's y as rows from the top.
  auto row = [&](const Picture& p, int y, int h = 1) { return bottomLeft ? p.height - y - h : y; };
  try {
    const std::string& command = args[0];
    if (command == "size") {
      if (args.size() != 2) throw Usage{"usage: pngstat size FILE.png"};
      const Picture p = Read(args[1]);
      out << p.width << "x" << p.height << "\n";
      return 0;
    }
    if (command == "pixel") {
      if (args.size() != 4) throw Usage{"usage: pngstat pixel FILE.png X Y"};
      const Picture p = Read(args[1]);
      const int x = Whole(args[2], "x"), y = Whole(args[3], "y");
      // Tested on y as typed; flipping maps 0..height-1 onto itself, so the check holds for both
      // origins.
      if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        throw Usage{"(" + args[2] + ", " + args[3] + ") is outside the " + std::to_string(p.width) + "x" +
                    std::to_string(p.height) + " picture"};
      const std::uint8_t* c = p.At(x, row(p, y));
      out << int(c[0]) << " " << int(c[1]) << " " << int(c[2]) << " " << int(c[3]) << "\n";
      return 0;
    }
    if (command == "count") {
      if (args.size() != 4 && args.size() != 8)
        throw Usage{"usage: pngstat count FILE.png R,G,B[,A] TOLERANCE [X Y W H]"};
      const Picture p = Read(args[1]);
      bool hasAlpha = false;
      const Rgba colour = Colour(args[2], hasAlpha);
      const int tolerance = Whole(args[3], "the tolerance", 0, 255);
      int x = 0, y = 0, w = p.width, h = p.height;
      if (args.size() == 8) {
        x = Whole(args[4], "x");
        y = Whole(args[5], "y");
        w = Whole(args[6], "the width", 0);
        h = Whole(args[7], "the height", 0);
        // May become negative when the rectangle reaches above the picture; the clipping below and
        // in CountNear handles that.
        y = row(p, y, h);
      }
      // Repeats CountNear's clipping so that M covers the same pixels as N: x 90 and w 20 in a
      // picture 100 wide leave 10 columns. Each side is held at 0 or more, otherwise two negative
      // sides would multiply to a positive area.
      const long long inside = static_cast<long long>(std::max(0, std::min(p.width, x + w) - std::max(0, x))) *
                               std::max(0, std::min(p.height, y + h) - std::max(0, y));
      out << CountNear(p, colour, hasAlpha, tolerance, x, y, w, h) << " of " << inside << "\n";
      return 0;
    }
    if (command == "diff") {
      if (bottomLeft) throw Usage{"--bottom-left has no use with diff"};
      if (args.size() != 3 && args.size() != 4) throw Usage{"usage: pngstat diff A.png B.png [TOLERANCE]"};
      const Picture a = Read(args[1]), b = Read(args[2]);
      const int tolerance = args.size() == 4 ? Whole(args[3], "the tolerance", 0, 255) : 0;
      // Has to come before Compare, which relies on equal sizes.
      if (a.width != b.width || a.height != b.height) {
        out << "sizes differ: " << a.width << "x" << a.height << " " << b.width << "x" << b.height << "\n";
        return 1;
      }
      const Difference d = Compare(a, b, tolerance);
      out << "differing " << d.differing << " largest " << d.largest << "\n";
      return d.differing > 0 ? 1 : 0;
    }
    throw Usage{"unknown question '" + command + "' (size, pixel, count or diff)"};
  } catch (const Usage& usage) {
    err << "pngstat: " << usage.message << "\n";
    return 2;
  }
}

}  // namespace pngstat
