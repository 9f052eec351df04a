/*
 * Draws a white copy of the flag, seen along the sun's rays, into a small texture and hands it to
 * the shaders with the shadow's direction and length. Build makes and wires the rig, then Awake
 * hooks the render callbacks that show the copy to the shadow camera alone. When the main camera
 * has moved far enough, Update brings the rig to the pin in range and refreshes the shadow values;
 * the shadow camera runs only while a pin is near.
 */
#include "src/ballflight/scoring/FlagShadowController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/environment/features/FeatureMeshes.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/EnvironmentSettings.h"

namespace Talvik::Features::Scoring {

namespace {

// The cloth: a flat panel off the pole's top, trailing along the flag's forward axis.
std::shared_ptr<engine::Mesh> ClothMesh() {
  // The panel lies in the x = 0 plane with both triangles facing +x. Its length runs along +z, the
  // axis Update turns downwind.
  auto mesh = std::make_shared<engine::Mesh>("ShadowFlagCloth");
  const float top = FlagShadowController::PivotHeight, drop = 0.35f, length = 0.5f;
  mesh->SetVertices({{0, top - drop, 0}, {0, top, 0}, {0, top, length}, {0, top - drop, length}});
  mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

engine::Light* SceneSun() {
  auto* map = HoleMap::HoleMapProvider::Instance();
  return map ? map->Sun() : nullptr;
}

}  // namespace

// The direction is the sun's heading over the ground, zero when it shines straight down. For a
// pivot at (0, 2, 0) and sunForward (0.6, -0.8, 0), t is 2.5 and the ray lands at (1.5, 0, 0), so
// the length is 1.5 unless MaxShadowLength is less. A sun near or below the horizon gets the
// maximum.
FlagShadowController::ShadowVector FlagShadowController::ShadowVectorFor(const engine::Vector3& sunForward,
                                                                        const engine::Vector3& pivotLocalPosition) {
  ShadowVector v;
  const engine::Vector2 ground(sunForward.x, sunForward.z);
  v.direction = ground.magnitude() < 1e-5f ? engine::Vector2(0.0f, 0.0f) : ground.normalized();
  v.length = MaxShadowLength;
  if (sunForward.y < -0.01f) {
    // Where the sun's ray through the pivot meets the ground plane.
    const float t = -pivotLocalPosition.y / sunForward.y;
    const engine::Vector3 ground0 = pivotLocalPosition + sunForward * t;
    v.length = std::min(ground0.magnitude(), MaxShadowLength);
  }
  return v;
}

void FlagShadowController::Awake() {
  // The shadow flag stands where the real one does: only the shadow camera may see it.
  _preRender = engine::Camera::onPreRender().Add(this, [this](engine::Camera* camera) {
    if (camera && camera == _shadowCamera) SetShadowFlagDrawn(true);
  });
  _postRender = engine::Camera::onPostRender().Add(this, [this](engine::Camera* camera) {
    if (camera && camera == _shadowCamera) SetShadowFlagDrawn(false);
  });
  // Starts hidden. The flag has to be wired by now, as SetShadowFlagDrawn does nothing without it.
  SetShadowFlagDrawn(false);
}

void FlagShadowController::OnDestroy() {
  // The callbacks capture this, so leaving them registered would call into a destroyed controller.
  engine::Camera::onPreRender().Remove(_preRender);
  engine::Camera::onPostRender().Remove(_postRender);
}

void FlagShadowController::SetShadowFlagDrawn(bool drawn) {
  if (!_flag) return;
  for (engine::MeshRenderer* r : _flag->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->forceRenderingOff = !drawn;
}

void FlagShadowController::Start() { Shared::ShaderGlobalsUtil::SetFlagShadowTexture(_flagShadowRT); }

void FlagShadowController::Update() {
  if (!_mainCamera)
    if (auto* cameras = Shared::CamerasProvider::Instance())
      if (engine::Camera* main = cameras->MainCamera()) _mainCamera = engine::Ref<engine::Transform>(main->transform());
  if (engine::Transform* camera = _mainCamera.get()) {
    const engine::Vector3 cameraPosition = camera->position();
    // Measured from the last refresh, not the last frame, so slow drift adds up. The threshold is
    // compared with a squared distance: a value of 4 would mean 2 m. A change of sun alone doesn't
    // trigger a refresh.
    if ((cameraPosition - _previousCameraPosition).sqrMagnitude() > CameraDeltaRefreshDistance) {
      auto* map = HoleMap::HoleMapProvider::Instance();
      HoleMap::Pins* pins = map ? map->Pins() : nullptr;
      engine::Transform* pin = nullptr;
      _liveRender = pins && pins->PinWithinDistSqr(cameraPosition, LiveRenderDistanceSquared, pin);
      // Position and heading are set only when the pin changes; wind that turns later waits for
      // the next new pin.
      if (pin && pin != _mostRecentPin.get()) {
        _mostRecentPin = engine::Ref<engine::Transform>(pin);
        const engine::Vector3 here = transform()->position();
        // Follows the pin in x and z but keeps its own height. This comes before LookAt, whose
        // target is built from the new position.
        transform()->SetPosition(engine::Vector3(pin->position().x, here.y, pin->position().z));
        if (_flag) {
          _flag->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::right(), pin->forward()));
          // Wind replaces the heading just taken from the pin. In calm air the target would be the
          // controller's own position and give no direction.
          if (Shared::EnvironmentSettings::WindSpeed() > 0.0f)
            _flag->LookAt(transform()->position() + Shared::EnvironmentSettings::WindVelocity());
        }
      }
      UpdateShadowVariables();
      _previousCameraPosition = cameraPosition;
    }
  }
  if (_shadowCamera) _shadowCamera->SetEnabled(_liveRender);
}

void FlagShadowController::UpdateShadowVariables() {
  // The sun may appear after Start, so it is looked for until found, and the texture is then
  // published again. Without a sun no vector is published.
  if (!_sun)
    if (engine::Light* sun = SceneSun()) {
      _sun = engine::Ref<engine::Transform>(sun->transform());
      Shared::ShaderGlobalsUtil::SetFlagShadowTexture(_flagShadowRT);
    }
  engine::Transform* sun = _sun.get();
  if (!sun) return;
  const engine::Vector3 e = sun->eulerAngles();
  // The roll repeats the yaw, as the shadow camera was laid out for.
  if (_cameraPivot) _cameraPivot->SetLocalRotation(engine::Quaternion::Euler(e.x, e.y, e.y));
  const ShadowVector v =
      ShadowVectorFor(sun->forward(), _cameraPivot ? _cameraPivot->localPosition() : engine::Vector3::zero());
  Shared::ShaderGlobalsUtil::SetFlagShadowVector(v.direction, v.length);
}

FlagShadowController* FlagShadowController::Build(engine::Transform* parent) {
  using engine::GameObject;
  GameObject* root = GameObject::Create("FlagShadowController", parent);
  GameObject* pivot = GameObject::Create("ShadowCameraPivot", root->transform());
  pivot->transform()->SetLocalPosition(engine::Vector3(0.0f, PivotHeight, 0.0f));

  GameObject* cameraObject = GameObject::Create("FlagShadowCamera", pivot->transform());
  // Turning the pivot swings the camera round it at 20 units, about midway between the clip planes
  // at 1 and 40.
  cameraObject->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -20.0f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Half the view's height, measured from the pivot at the pole's top: it reaches the foot,
  // PivotHeight below, with 0.3 to spare.
  camera->orthographicSize = PivotHeight + 0.3f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 40.0f;
  camera->depth = -50.0f;  // before the views that read its texture
  camera->cullingMask = 1 << ShadowFlagLayer;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Transparent black, so only the pixels that the white flag covers stand out.
  camera->backgroundColor = engine::Color(0, 0, 0, 0);
  auto texture = std::make_shared<engine::RenderTexture>(128, 128, 16);
  texture->SetName("FlagShadowRT");
  camera->SetTargetTexture(texture);
  camera->SetEnabled(false);

  GameObject* flag = GameObject::Create("ShadowFlag", root->transform());
  auto material = std::make_shared<engine::Material>("Unlit/Color");
  material->SetColor(engine::Color::white());
  auto part = [&](const char* name, std::shared_ptr<engine::Mesh> mesh) {
    GameObject* go = GameObject::Create(name, flag->transform());
    go->SetLayer(ShadowFlagLayer);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
  };
  part("Pole", HoleMap::FeatureMeshes::Trunk(0.02f, PivotHeight, 6, engine::Color::white()));
  part("Cloth", ClothMesh());

  // Wired before its Awake runs, as scene data is.
  root->SetActive(false);
  auto* controller = root->AddComponent<FlagShadowController>();
  controller->_shadowCamera = camera;
  controller->_cameraPivot = pivot->transform();
  controller->_flag = flag->transform();
  controller->_flagShadowRT = texture;
  root->SetActive(true);
  return controller;
}

}  // namespace Talvik::Features::Scoring
