// PNG encode and decode on libpng's simplified API.
#include <png.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/IoException.h"
#include "engine/render/Texture2D.h"

namespace engine::Png {

namespace {
// Large enough for any texture the component makes; refuses decompression bombs.
constexpr png_uint_32 MaxSide = 16384;
constexpr std::uint64_t MaxPixels = 8192ull * 8192ull;
// Deflate cannot expand a byte into more than this many, so a file far smaller than its rows
// would need is lying about its size and is refused before the pixels are allocated.
constexpr std::uint64_t MaxDeflateRatio = 1032;

// The fewest bytes the file's compressed rows can take: one bit a pixel and a filter byte a row.
std::uint64_t LeastCompressedSize(png_uint_32 width, png_uint_32 height) {
  const std::uint64_t rows = static_cast<std::uint64_t>(height) * (1 + (static_cast<std::uint64_t>(width) + 7) / 8);
  return rows / MaxDeflateRatio;
}
}  // namespace

std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return out;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) {
    out.clear();
    return out;
  }
  out.resize(size);
  return out;
}

bool Decode(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (data.empty()) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
  if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide ||
      static_cast<std::uint64_t>(image.width) * image.height > MaxPixels ||
      data.size() < LeastCompressedSize(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgba = std::move(pixels);
  return true;
}

bool WriteBottomUp(const std::string& path, const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * width * 4, static_cast<std::size_t>(width) * 4,
                flipped.data() + static_cast<std::size_t>(y) * width * 4);
  std::vector<std::uint8_t> png = Encode(flipped.data(), width, height);
  if (png.empty()) {
    Log::Error("Could not encode PNG " + path);
    return false;
  }
  try {
    FileIo::WriteAllBytesAtomic(path, png.data(), png.size());
  } catch (const IoException& e) {
    Log::Error(e.what());
    return false;
  }
  return true;
}

}  // namespace engine::Png
