#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Talvik::Developer {

// Paints a soft glow out from the contour lines of a picture: every pixel within
// `_maxDistance` pixels of a contour-coloured pixel moves towards the contour colour the
// closer it is; the result is written as a PNG to the data folder.
class ContourGradientGenerator : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.ContourGradientGenerator")
 public:
  static constexpr const char* TemporaryTextureName = "ContourGradientGeneratorTemporaryRT";
  static constexpr float ContourTolerance = 0.05f;

  // Scene data.
  std::shared_ptr<engine::Texture> _sourceTexture;
  float _maxDistance = 30.0f;  // pixels
  engine::Color _contourColor{0, 1, 0, 1};
  int _blurAmount = 0;
  std::string _outputPath = "processed_image.png";  // inside the data folder

  void ProcessImage();

  // The picture's pixels (rows bottom first) with the glow and the blur passes applied.
  static std::vector<engine::Color> Generate(const std::vector<engine::Color>& source, int width, int height,
                                             engine::Color contourColor, float maxDistance, int blurAmount);
  // Distance in pixels to the nearest contour pixel (eight-neighbour chamfer, three rounds);
  // the largest float where there is none.
  static std::vector<float> DistanceField(const std::vector<bool>& contour, int width, int height);

  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Developer
