#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat { RGBA32 = 4, R8 = 63 };

// A CPU-readable 8-bit RGBA texture. Row 0 is the bottom row, as GL reads them;
// Apply() sends the pixels to the device on its next use: only the rectangle written since the
// last Apply when every write went through SetPixel or a block SetPixels32, else all of them.
class Texture2D final : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  TextureFormat format() const { return _format; }
  bool mipChain() const { return _mipChain; }

  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
  void SetPixel(int x, int y, Color color);
  const std::vector<Color32>& GetPixels32() const { return _pixels; }
  // Another count than width x height is logged and ignored.
  void SetPixels32(std::span<const Color32> pixels);
  // A block of blockWidth x blockHeight pixels (rows bottom first) at (x, y); a block not
  // inside the texture, or another count, is logged and ignored.
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  void Apply(bool updateMipmaps = true);
  // For a device holding the pixels of an earlier version: true, with the rectangle to send
  // (empty when nothing changed), when only that rectangle changed since; false when the
  // whole texture must be sent again.
  bool ChangedRegionSince(std::uint64_t version, RectInt& region) const;
  // Resizes and clears to transparent black.
  void Reinitialize(int width, int height);

  // Copies a rectangle of the active render target (RenderTexture::active(), or
  // the display) into this texture at (destX, destY). Parts outside either are skipped.
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

  // PNG (8-bit RGBA, top row first, as image files are).
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Replaces size and pixels with the decoded image; false (texture unchanged) when it does not decode.
  bool LoadImage(std::span<const std::uint8_t> data);

 private:
  void Written(RectInt region);

  TextureFormat _format;
  bool _mipChain;
  std::vector<Color32> _pixels;
  // Written since the last Apply: a rectangle, or everything.
  RectInt _pending;
  bool _pendingAll = false;
  // The rectangle each recent Apply sent, by the version it made; versions without one
  // changed everything (or the sampler).
  struct Region {
    std::uint64_t version;
    RectInt rect;
  };
  std::deque<Region> _regions;
};

// PNG through libpng. Pixels are RGBA, rows top first.
namespace Png {
std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, int width, int height);
// False when the bytes are not a PNG this reader takes; outputs untouched then.
bool Decode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& rgba, int& width, int& height);
// Writes a PNG of bottom-up RGBA rows (a GL read-back) to path; false on a file error (logged).
bool WriteBottomUp(const std::string& path, const std::uint8_t* rgba, int width, int height);
}  // namespace Png

}  // namespace engine
