#include "src/ballflight/scoring/FlagDirectionMarker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/FloatExtensions.h"

namespace Talvik::Features::Scoring {

namespace {

constexpr int IconSize = 64;

// A pole with a pennant, dark-edged so it reads against sky and grass alike.
std::shared_ptr<engine::Texture2D> DrawFlagIcon() {
  auto pole = [](int x, int y) { return x >= 30 && x <= 33 && y >= 2 && y <= 61; };
  auto pennant = [](int x, int y) {
    if (x < 34 || x > 60 || y < 34 || y > 61) return false;
    const float t = static_cast<float>(x - 34) / 26.0f;  // the cloth narrows to a point
    const float half = 13.5f * (1.0f - t);
    return std::fabs(static_cast<float>(y) - 47.5f) <= half;
  };
  auto shape = [&](int x, int y) { return pole(x, y) || pennant(x, y); };
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(IconSize * IconSize), engine::Color32(0, 0, 0, 0));
  for (int y = 0; y < IconSize; ++y)
    for (int x = 0; x < IconSize; ++x) {
      engine::Color32& p = pixels[static_cast<std::size_t>(y * IconSize + x)];
      if (pennant(x, y)) p = engine::Color32(230, 40, 40, 255);
      else if (pole(x, y)) p = engine::Color32(250, 250, 250, 255);
      else {
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) near = shape(x + dx, y + dy);
        if (near) p = engine::Color32(30, 30, 30, 200);
      }
    }
  auto texture = std::make_shared<engine::Texture2D>(IconSize, IconSize);
  texture->SetName("FlagIcon");
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

}  // namespace

std::shared_ptr<engine::Sprite> FlagDirectionMarker::FlagIconSprite() {
  // The pole's foot is the pivot, so the icon stands on the height it is lifted to.
  // Shared while any marker holds it; nothing outlives the device at exit.
  static std::weak_ptr<engine::Sprite> shared;
  if (auto sprite = shared.lock()) return sprite;
  auto sprite = engine::Sprite::Create(DrawFlagIcon(), static_cast<float>(IconSize), engine::Vector2(0.5f, 0.0f));
  shared = sprite;
  return sprite;
}

FlagDirectionMarker* FlagDirectionMarker::Dress(engine::GameObject& iconChild, engine::Transform* flag) {
  auto* icon = iconChild.GetComponent<engine::SpriteRenderer>();
  if (!icon) icon = iconChild.AddComponent<engine::SpriteRenderer>();
  icon->SetSprite(FlagIconSprite());
  icon->shadowCastingMode = engine::ShadowCastingMode::Off;
  icon->receiveShadows = false;
  auto* marker = iconChild.GetComponent<FlagDirectionMarker>();
  if (!marker) marker = iconChild.AddComponent<FlagDirectionMarker>();
  marker->_flagIcon = icon;
  marker->_flag = flag;
  return marker;
}

engine::Transform* FlagDirectionMarker::MainCamera() {
  if (!_mainCamera)
    if (engine::Camera* camera = engine::Camera::main()) _mainCamera = engine::Ref<engine::Transform>(camera->transform());
  return _mainCamera.get();
}

void FlagDirectionMarker::Start() {
  MainCamera();
  if (_flagIcon)
    if (auto material = _flagIcon->material()) material->SetRenderQueue(IconRenderQueue);
}

void FlagDirectionMarker::LateUpdate() {
  if (!_flagIcon || !_flag) return;
  // A scene may make its camera after the markers: look again rather than stay blind.
  engine::Transform* camera = MainCamera();
  if (!camera) return;
  const engine::Vector3 cameraPosition = camera->position();
  const float d = (_flag->position() - cameraPosition).magnitude();
  const float scale = Shared::FloatExtensions::FitClamped(d, _adjustmentStartEndDistances.y, _adjustmentStartEndDistances.x,
                                                          _startEndScales.y, _startEndScales.x);
  const float height = Shared::FloatExtensions::FitClamped(d, _adjustmentStartEndDistances.y,
                                                           _adjustmentStartEndDistances.x, _startEndHeights.y,
                                                           _startEndHeights.x);
  // A fade time of 0 is an instant fade (a paused 0/0 frame would leave the alpha NaN for good).
  const float step = _fadeTime > 0.0f ? engine::Time::deltaTime() / _fadeTime : 1.0f;
  float alpha;
  if (_selectingGreen) alpha = 1.0f;
  else if (d < _fadeOutWithinDistance) alpha = _iconTargetAlpha - step;
  else if (_instantFadeIn) alpha = 1.0f;
  else alpha = _iconTargetAlpha + step;
  _iconTargetAlpha = std::clamp(alpha, 0.0f, 1.0f);

  engine::Transform* icon = _flagIcon->transform();
  const float size = Shared::UITraits::DisplayOneScale() * scale * IconScaleFactor;
  icon->SetLocalScale(engine::Vector3(size, size, size));
  icon->SetLocalPosition(engine::Vector3(0.0f, height, 0.0f));
  _flagIcon->SetColor(engine::Color(1.0f, 1.0f, 1.0f, _iconTargetAlpha));
  // The quad's front looks down -z: point +z away from the camera, upright.
  const engine::Vector3 away = icon->position() - cameraPosition;
  if (away.sqrMagnitude() > 1e-10f) icon->SetRotation(engine::Quaternion::LookRotation(away));
}

}  // namespace Talvik::Features::Scoring
