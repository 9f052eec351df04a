#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// QR codes through libqrencode: error correction level Q, the text as 8-bit bytes (no
// character set designation), black modules on white with a quiet zone of four modules.
//
//   auto png = QrCode::EncodePng("mailto:a@b.c", 20);  // none when the text does not fit
//
// A text longer than a version 40 symbol holds at level Q gives none and an error line.
class QrCode {
 public:
  static constexpr int QuietZoneModules = 4;

  struct Modules {
    int size = 0;                    // modules per side, quiet zone excluded
    std::vector<std::uint8_t> dark;  // size * size, row by row from the top; 1 = dark
  };
  static std::optional<Modules> Encode(std::string_view text);
  // A PNG of the symbol, quiet zone included, `pixelsPerModule` pixels a module.
  static std::optional<std::vector<std::uint8_t>> EncodePng(std::string_view text, int pixelsPerModule = 20);
};

}  // namespace engine
