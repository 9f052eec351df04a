/*
 * Reads a texture back as pixels, marks those close to the contour colour, measures how far every
 * other pixel is from them, and blends by that distance before an optional blur. ProcessImage
 * handles the checks, the GPU read and the file; Generate and DistanceField are pure functions on
 * arrays and can be run without a scene. Both index pixels as y * width + x, so the arrays need
 * width * height entries.
 */
#include "src/devtools/ContourGradientGenerator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/io/IoException.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Talvik::Developer {

using engine::Color;

namespace {

constexpr int kRounds = 3;
constexpr float kDiagonal = 1.41421356f;

// Through the GPU, so any texture (a render target too) becomes readable pixels.
std::vector<Color> ReadThroughRenderTexture(const std::shared_ptr<engine::Texture>& source, int width, int height) {
  auto temporary = engine::RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::ARGB32);
  temporary->SetName(ContourGradientGenerator::TemporaryTextureName);
  engine::Graphics::Blit(source, temporary.get());
  // The active target is remembered and restored before the temporary one is released, so a
  // released texture is not left active.
  engine::RenderTexture* previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(temporary.get());
  engine::Texture2D readable(width, height);
  readable.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  readable.Apply();
  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(temporary);
  std::vector<Color> pixels;
  pixels.reserve(readable.GetPixels32().size());
  for (const engine::Color32& p : readable.GetPixels32()) pixels.push_back(p);
  return pixels;
}

}  // namespace

std::vector<float> ContourGradientGenerator::DistanceField(const std::vector<bool>& contour, int width, int height) {
  // Adding 1 or 1.41 to the largest float rounds back to the same value, so pixels that no contour
  // has reached stay at `far` and do not overflow to infinity.
  const float far = std::numeric_limits<float>::max();
  std::vector<float> d(contour.size());
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = contour[i] ? 0.0f : far;
  auto relax = [&](int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * width + x;
    if (contour[at]) return;
    float best = d[at];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        // A straight step costs 1 and a diagonal one 1.41, so a pixel two across and one up gets
        // 2.41 where the exact distance is 2.24.
        best = std::min(best, d[static_cast<std::size_t>(ny) * width + nx] + (dx != 0 && dy != 0 ? kDiagonal : 1.0f));
      }
    // Written in place, so the next pixel of the same sweep already builds on this value and a
    // distance can cross the whole picture in one sweep.
    d[at] = best;
  };
  // The first sweep carries distances towards higher x and y, the second back towards lower ones.
  // In a single row with its contour at the right end, the first sweep reaches only the
  // neighbouring pixel and the second fills in the rest.
  for (int round = 0; round < kRounds; ++round) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) relax(x, y);
    for (int y = height - 1; y >= 0; --y)
      for (int x = width - 1; x >= 0; --x) relax(x, y);
  }
  return d;
}

std::vector<Color> ContourGradientGenerator::Generate(const std::vector<Color>& source, int width, int height,
                                                      Color contourColor, float maxDistance, int blurAmount) {
  std::vector<bool> contour(source.size());
  // Each colour channel must match within the tolerance on its own; alpha is not compared.
  for (std::size_t i = 0; i < source.size(); ++i)
    contour[i] = std::fabs(source[i].r - contourColor.r) <= ContourTolerance &&
                 std::fabs(source[i].g - contourColor.g) <= ContourTolerance &&
                 std::fabs(source[i].b - contourColor.b) <= ContourTolerance;
  const std::vector<float> distance = DistanceField(contour, width, height);
  std::vector<Color> out(source);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Contour pixels and those at or beyond the limit keep their source colour. A `maxDistance` of
    // zero or less skips every pixel here, so the division below never sees zero.
    if (contour[i] || distance[i] >= maxDistance) continue;
    // With a limit of 30, a pixel 15 away gets t = 0.5 and moves halfway to the contour colour;
    // one 27 away gets 0.1. Alpha is raised to at least t, so the glow also shows over transparent
    // areas.
    const float t = std::clamp(1.0f - distance[i] / maxDistance, 0.0f, 1.0f);
    const Color& s = source[i];
    out[i] = Color(s.r + (contourColor.r - s.r) * t, s.g + (contourColor.g - s.g) * t, s.b + (contourColor.b - s.b) * t,
                   std::max(s.a, t));
  }
  // Each pass is a 3 by 3 average over the whole picture, contour lines included; zero or a
  // negative amount runs none.
  for (int pass = 0; pass < blurAmount; ++pass) {
    // A separate buffer keeps every average based on the previous pass, not on neighbours already
    // blurred in this one.
    std::vector<Color> blurred(out.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        // The window is cut at the borders and `n` counts what is left, 4 pixels in a corner of a
        // larger picture, so edges do not darken.
        for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
            const Color& c = out[static_cast<std::size_t>(ny) * width + nx];
            r += c.r, g += c.g, b += c.b, a += c.a;
            ++n;
          }
        blurred[static_cast<std::size_t>(y) * width + x] = Color(r / n, g / n, b / n, a / n);
      }
    out = std::move(blurred);
  }
  return out;
}

void ContourGradientGenerator::ProcessImage() {
  if (!_sourceTexture) {
    engine::Log::Error("Source texture not assigned!");
    return;
  }
  // The path comes with the scene: it must not reach outside the data folder.
  if (!engine::FileIo::IsContainedRelativePath(_outputPath)) {
    engine::Log::Error("[ContourGradientGenerator] The output path must stay inside the data folder: " + _outputPath);
    return;
  }
  const int width = _sourceTexture->width(), height = _sourceTexture->height();
  if (width <= 0 || height <= 0) {
    engine::Log::Error("[ContourGradientGenerator] The source texture is empty.");
    return;
  }
  const std::vector<Color> pixels =
      Generate(ReadThroughRenderTexture(_sourceTexture, width, height), width, height, _contourColor, _maxDistance, _blurAmount);
  engine::Texture2D result(width, height);
  std::vector<engine::Color32> bytes(pixels.begin(), pixels.end());
  result.SetPixels32(bytes);
  try {
    // A bare file name has an empty parent path, and then there is no folder to create.
    const std::filesystem::path folder = std::filesystem::path(_outputPath).parent_path();
    if (!folder.empty()) engine::DataFolder::CreateDirectory(folder.string());
    engine::DataFolder::WriteAllBytes(_outputPath, result.EncodeToPNG());
  } catch (const engine::IoException& e) {
    engine::Log::Error(std::string("[ContourGradientGenerator] The image was not saved: ") + e.what());
    return;
  }
  engine::Log::Info("Image processed and saved to " + _outputPath);
}

const engine::MessageTable* ContourGradientGenerator::Messages() const {
  static const auto table =
      engine::MessageTable::Of<ContourGradientGenerator>({{"ProcessImage", &ContourGradientGenerator::ProcessImage}});
  return &table;
}

}  // namespace Talvik::Developer
