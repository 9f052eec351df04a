// PNG encode and decode on libpng's simplified API.
#include <png.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine::Png {

namespace {
// Large enough for any texture the component makes; refuses decompression bombs.
constexpr png_uint_32 MaxSide = 16384;
}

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
  if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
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
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (png.empty() || !file) {
    Log::Error("Could not write PNG " + path);
    return false;
  }
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

}  // namespace engine::Png
