// Arbitrary bytes as a picture: decoded into a texture as the component loads one. A picture
// that decodes has the size it says and its pixels; a bad one leaves the texture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Texture2D texture(3, 2);
  if (texture.LoadImage(std::span<const std::uint8_t>(data, size))) {
    if (texture.width() < 1 || texture.height() < 1) std::abort();
    texture.EncodeToPNG();
  } else if (texture.width() != 3 || texture.height() != 2) {
    std::abort();
  }
  return 0;
}
