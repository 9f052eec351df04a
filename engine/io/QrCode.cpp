/*
 * Encodes text as a grid of dark and light modules with libqrencode, and can paint that grid into
 * an RGBA buffer for a PNG. EncodePng checks the scale, takes the grid from Encode and draws it
 * inside a light border. Text that cannot be encoded or a scale out of range is logged and gives
 * no result.
 */
#include "engine/io/QrCode.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::optional<QrCode::Modules> QrCode::Encode(std::string_view text) {
  const std::string data(text);
  // Cleared so that a value left by an earlier call is not reported as this failure's cause.
  errno = 0;
  // Version 0 lets the library pick the smallest symbol that fits the data.
  QRcode* code = QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()),
                                   0, QR_ECLEVEL_Q);
  if (!code) {
    const int error = errno;
    Log::Error("QR code: " + std::string(error == ERANGE ? "the text is longer than a QR code holds"
                                                         : std::strerror(error)) +
               " (" + std::to_string(data.size()) + " bytes)");
    return std::nullopt;
  }
  Modules modules;
  modules.size = code->width;
  modules.dark.resize(static_cast<std::size_t>(code->width) * code->width);
  // The lowest bit of each library byte is the module's colour; the higher bits describe its role
  // and are masked off.
  for (std::size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = code->data[i] & 1;
  QRcode_free(code);
  return modules;
}

std::optional<std::vector<std::uint8_t>> QrCode::EncodePng(std::string_view text, int pixelsPerModule) {
  if (pixelsPerModule < 1 || pixelsPerModule > 64) {
    Log::Error("QR code: " + std::to_string(pixelsPerModule) + " pixels a module is out of range (1 to 64)");
    return std::nullopt;
  }
  auto modules = Encode(text);
  if (!modules) return std::nullopt;
  const int side = (modules->size + 2 * QuietZoneModules) * pixelsPerModule;
  // Filling with 255 gives opaque white, so the border and light modules need no drawing.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 255);
  for (int my = 0; my < modules->size; ++my)
    for (int mx = 0; mx < modules->size; ++mx) {
      if (!modules->dark[static_cast<std::size_t>(my) * modules->size + mx]) continue;
      const int x0 = (mx + QuietZoneModules) * pixelsPerModule, y0 = (my + QuietZoneModules) * pixelsPerModule;
      for (int y = y0; y < y0 + pixelsPerModule; ++y) {
        // Four bytes a pixel: with side 100, y 10 and x0 20 the row starts at byte (10 * 100 + 20)
        // * 4 = 4080.
        std::uint8_t* row = rgba.data() + (static_cast<std::size_t>(y) * side + x0) * 4;
        for (int x = 0; x < pixelsPerModule; ++x, row += 4) row[0] = row[1] = row[2] = 0;
      }
    }
  return Png::Encode(rgba.data(), side, side);
}

}  // namespace engine
