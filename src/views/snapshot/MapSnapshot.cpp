/*
 * Takes the map pictures on request: TakeSnapshots puts the scene into its snapshot look, renders
 * the requested cameras, undoes the look and then tells the channel. Textures are fetched at the
 * first render and go back to the pool in OnDestroy. Settings events only raise a flag, which
 * LateUpdate turns into a single retake however many settings changed in that frame. Undo steps
 * are held in Unwind scopes, both for the whole look and for switching a single camera on and off.
 */
#include "src/views/snapshot/MapSnapshot.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/environment/features/TreeBillboard.h"
#include "src/environment/features/Trees.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/shared/display/PerformanceTierUtil.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/settings/GameSettings.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/VectorText.h"

namespace Talvik::Features::MapView {

using Shared::RenderTexturePool;
using Shared::ShaderGlobalsUtil;
using Shared::TLog;

namespace {

const int MainOrthoSizeId = engine::Shader::PropertyToID("MainOrthoSize");
const int CloseupOrthoSizeId = engine::Shader::PropertyToID("CloseupOrthoSize");
const int SnapshotMainId = engine::Shader::PropertyToID("SnapshotMain");
const int SnapshotCloseupId = engine::Shader::PropertyToID("SnapshotCloseup");
const int SnapshotBareId = engine::Shader::PropertyToID("SnapshotBare");

const char* Bool(bool value) { return value ? "True" : "False"; }

// Undo steps run last-in first-out when the scope ends, however it ends.
class Unwind {
 public:
  Unwind() = default;
  // A copy would run the same undo steps a second time.
  Unwind(const Unwind&) = delete;
  Unwind& operator=(const Unwind&) = delete;
  ~Unwind() {
    while (!_steps.empty()) {
      auto step = std::move(_steps.back());
      _steps.pop_back();
      // An exception leaving a destructor would end the program. Catching it per step also lets
      // the remaining undo steps run.
      try {
        step();
      } catch (const std::exception& e) {
        TLog::LogError(std::string("MapSnapshot could not restore the scene: ") + e.what());
      }
    }
  }
  void Push(std::function<void()> step) { _steps.push_back(std::move(step)); }

 private:
  std::vector<std::function<void()>> _steps;
};

HoleMap::IHoleMap* LoadedHoleMap() { return HoleMap::HoleMapProvider::Instance(); }

Shared::RenderTexturePool::Handout Take(const char* name, bool mips, engine::TextureWrapMode wrap) {
  auto handout = RenderTexturePool::Get(name, MapSnapshot::SnapshotSize, 16, mips, engine::RenderTextureFormat::ARGB32);
  // A handout without a texture is returned as it is; AllocateTextures skips it when publishing.
  if (auto& t = handout.texture) {
    t->SetFilterMode(engine::FilterMode::Bilinear);
    t->SetWrapMode(wrap);
  }
  return handout;
}

}  // namespace

float MapSnapshot::MainSnapshotOrthoSize() const {
  // Orthographic size is half the view's height, so the fallback of 500 covers 1000 units from top
  // to bottom.
  return _mainSnapshotCamera ? _mainSnapshotCamera->orthographicSize : 500.0f;
}

engine::Transform* MapSnapshot::MainSnapshotCameraTransform() const {
  return _mainSnapshotCamera ? _mainSnapshotCamera->transform() : nullptr;
}

void MapSnapshot::Awake() {
  if (_mainSnapshotCamera) engine::Shader::SetGlobalFloat(MainOrthoSizeId, _mainSnapshotCamera->orthographicSize);
  if (_closeupSnapshotCamera) engine::Shader::SetGlobalFloat(CloseupOrthoSizeId, _closeupSnapshotCamera->orthographicSize);
  for (engine::Camera* camera : {_mainSnapshotCamera.get(), _closeupSnapshotCamera.get(), _bareSnapshotCamera.get()}) {
    if (!camera) continue;
    // Kept off so that the cameras do not render every frame; RenderCamera switches one on just
    // for its own render.
    camera->SetEnabled(false);
    camera->gameObject()->SetActive(false);
  }
}

void MapSnapshot::OnEnable() {
  using namespace Shared;
  // Takes a value of any type and ignores it, so one handler serves events with different
  // arguments.
  auto request = [this](const auto&) { RequestUpdate(); };
  auto subscribe = [this, &request](auto& event) {
    engine::EventToken token = event.Add(this, request);
    // Captures the event by reference, so the event must still exist when OnDisable runs this.
    _unsubscribe.push_back([&event, token] { event.Remove(token); });
  };
  subscribe(GameSettings::ChipModeChanged());
  subscribe(GameSettings::PuttModeChanged());
  subscribe(GameSettings::GimmeModeChanged());
  subscribe(GameSettings::GimmeDistanceInMetersChanged());
  subscribe(Measurement::MeasurementUnitTypeChanged());
  subscribe(Measurement::DistanceUnitTypeChanged());
  subscribe(Measurement::ElevationUnitTypeChanged());
  subscribe(Measurement::SpeedUnitTypeChanged());
}

void MapSnapshot::OnDisable() {
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
  // Emptied so that the next enable and disable pair does not remove old tokens again.
  _unsubscribe.clear();
}

void MapSnapshot::LateUpdate() {
  if (!_snapshotUpdateRequested) return;
  TLog::LogStatus("Updating all Snapshots due to a settings change.");
  // Repeats the last closeup centre, so a settings change does not move the closeup picture.
  TakeSnapshots(_closeupPosition, true, true, true);
  _snapshotUpdateRequested = false;
}

void MapSnapshot::OnDestroy() {
  // Kept in the pool for the next scene's snapshots.
  for (auto* handout : {&_main, &_closeup, &_bare}) {
    if (*handout) RenderTexturePool::ReturnToPool(*handout, false);
    *handout = {};
  }
  // The cameras must let go of textures that now belong to the pool, which may hand them to
  // another user.
  for (engine::Camera* camera : {_mainSnapshotCamera.get(), _closeupSnapshotCamera.get(), _bareSnapshotCamera.get()})
    if (camera) camera->SetTargetTexture(nullptr);
  // Makes a later render fetch textures again instead of drawing without a target.
  _texturesAllocated = false;
}

void MapSnapshot::AllocateTextures() {
  _main = Take("MainSnapshotRenderTexturePooled", false, engine::TextureWrapMode::Repeat);
  // A full mip chain adds about a third to the memory: 4096 x 4096 at 4 bytes is 64 MiB, about 85
  // MiB with mips. The lowest memory tier goes without.
  const bool closeupMips = Shared::PerformanceTierUtil::MemoryBudget() > Shared::MemoryBudget::Low;
  // The pool makes it with mip generation on.
  _closeup = Take("CloseupSnapshotRenderTexturePooled", closeupMips, engine::TextureWrapMode::Clamp);
  if (_enableBareSnapshot) _bare = Take("CloseupSnapshotRenderTexturePooled", false, engine::TextureWrapMode::Clamp);
  auto publish = [](engine::Camera* camera, const std::shared_ptr<engine::RenderTexture>& texture, int id) {
    // With bare snapshots off the bare handout is empty, and its camera and shader global are left
    // untouched.
    if (!texture) return;
    if (camera) camera->SetTargetTexture(texture);
    engine::Shader::SetGlobalTexture(id, texture);
  };
  publish(_mainSnapshotCamera.get(), _main.texture, SnapshotMainId);
  publish(_closeupSnapshotCamera.get(), _closeup.texture, SnapshotCloseupId);
  publish(_bareSnapshotCamera.get(), _bare.texture, SnapshotBareId);
  _texturesAllocated = true;
}

void MapSnapshot::RenderCamera(engine::Camera* camera) {
  if (!camera) return;
  // Done before the render so that the camera already has its target texture.
  if (!_texturesAllocated) AllocateTextures();
  // The undo step tests this reference, in case the camera is destroyed before the step runs.
  engine::Ref<engine::Camera> alive(camera);
  engine::GameObject* object = camera->gameObject();
  object->SetActive(true);
  camera->SetEnabled(true);
  Unwind off;
  // Pushed before the render, so the camera is switched off again even if Render throws.
  off.Push([alive] {
    if (!alive) return;
    alive->SetEnabled(false);
    alive->gameObject()->SetActive(false);
  });
  camera->Render();
}

void MapSnapshot::TakeSnapshots(engine::Vector3 c, bool captureMain, bool captureGreen, bool captureBare) {
  bool finished = false;
  try {
    // Every step that changes the scene pushes its undo, so a failed render leaves the
    // scene as it found it; the undos run in reverse order.
    Unwind look;
    OnPreRender.Raise();
    // Being the first step pushed, it runs last: listeners of OnPostRender are called after the
    // other changes have been undone.
    look.Push([this] { OnPostRender.Raise(); });

    // Read before it is zeroed, so the undo restores the value that was in use and not a fixed
    // default.
    const float targetAlpha = ShaderGlobalsUtil::GetShotTargetTransparency();
    ShaderGlobalsUtil::SetShotTargetTransparency(0);
    look.Push([targetAlpha] { ShaderGlobalsUtil::SetShotTargetTransparency(targetAlpha); });
    ShaderGlobalsUtil::SetPostProcessSnapshotMode(true);
    look.Push([] { ShaderGlobalsUtil::SetPostProcessSnapshotMode(false); });

    // Stored even when captureGreen is false; later retakes centre the closeup here.
    _closeupPosition = c;
    TLog::LogStatus("MapSnapshot.TakeSnapshots - closeupPosition: " + Shared::VectorText::Of(c) +
                    ", captureMain: " + Bool(captureMain) + ", captureGreen: " + Bool(captureGreen) +
                    ", captureBare: " + Bool(captureBare));

    HoleMap::IHoleMap* holeMap = LoadedHoleMap();
    const HoleMap::HolemapInfo* info = holeMap ? holeMap->HolemapInfo() : nullptr;
    // Puts the cameras above the highest point of the map: a map 40 high gives 140, and with no
    // map loaded the height is 100.
    const float height = (info ? info->MapSize.y : 0.0f) + YPadding;
    if (auto* main = MainSnapshotCameraTransform()) {
      engine::Vector3 p = main->position();
      p.y = height;
      main->SetPosition(p);
    }

    std::vector<engine::Ref<HoleMap::TreeBillboard>> trees;
    if (HoleMap::Trees* treeSet = holeMap ? holeMap->Trees() : nullptr)
      for (HoleMap::TreeBillboard* tree : treeSet->Billboards()) trees.emplace_back(tree);
    for (auto& tree : trees)
      if (tree) tree->Enable3DTree();
    // The list is captured by copy because trees is declared after look and so is destroyed before
    // look runs its steps. References to trees that have gone by then are skipped.
    look.Push([trees] {
      for (auto& tree : trees)
        if (tree) tree->EnableBillboard();
    });

    const float lodBias = engine::LODGroup::lodBias;
    engine::LODGroup::lodBias = SnapshotLodBias;
    look.Push([lodBias] { engine::LODGroup::lodBias = lodBias; });
    ShaderGlobalsUtil::TemporarilySetDitheringStatus(false);
    look.Push([] { ShaderGlobalsUtil::RestoreDitheringStatus(); });

    const float y = MainSnapshotCameraTransform() ? MainSnapshotCameraTransform()->position().y : height;
    if (captureMain) RenderCamera(_mainSnapshotCamera.get());
    if (captureGreen && _closeupSnapshotCamera) {
      // Only x and z of the requested point count; the height is the main camera's. With c = (12,
      // 3, -40) and y = 140 the camera stands at (12, 140, -40).
      _closeupSnapshotCamera->transform()->SetPosition({c.x, y, c.z});
      RenderCamera(_closeupSnapshotCamera.get());
    }
    if (captureBare && _enableBareSnapshot && _bareSnapshotCamera) {
      // The bare picture covers the same ground as the main one, so its camera takes the same
      // position.
      if (auto* main = MainSnapshotCameraTransform()) _bareSnapshotCamera->transform()->SetPosition(main->position());
      RenderCamera(_bareSnapshotCamera.get());
    }
    // Reached only if no step threw; after a failure the error is logged and the channel is not
    // told.
    finished = true;
  } catch (const std::exception& e) {
    TLog::LogError(std::string("MapSnapshot.TakeSnapshots failed: ") + e.what());
  }
  // Raised outside the try block, when look has already run its undo steps, so listeners find the
  // scene in its normal state.
  if (finished && _channel) _channel->RaiseOnMapSnapshotRenderFinished();
}

}  // namespace Talvik::Features::MapView
