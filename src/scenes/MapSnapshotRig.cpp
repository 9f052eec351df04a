/*
 * Builds the cameras, materials and components that turn a loaded hole into map pictures seen from
 * straight above. BuildMapSnapshotRig assembles them under one inactive root, hooks the material
 * swapper and the green visualizations to the snapshot's pre-render and post-render events, and
 * activates the root last. If asked for, SnapshotsOnHoleLoad joins the same root and requests the
 * pictures whenever the hole channel reports a finished load.
 */
#include "src/scenes/MapSnapshotRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "src/environment/layout/IPins.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/Layers.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Scenes {

using engine::GameObject;
using namespace Features::MapView;
using Features::HoleMap::TerrainMesh;

namespace {

constexpr float MainOrthoSize = 500;
// A fifth of the main size, so the closeup covers a fifth of the ground in each direction.
constexpr float CloseupOrthoSize = 100;

// Makes an orthographic camera pitched 90 degrees to look straight down, raised by the snapshot's
// own padding. The mask decides which layers it draws.
engine::Camera* SnapshotCamera(engine::Transform* parent, const char* name, float size, int cullingMask) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition({0, MapSnapshot::YPadding, 0});
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = size;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 3000;  // from above the highest hole down past the sea floor
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color(0.05f, 0.2f, 0.32f, 1);
  camera->cullingMask = cullingMask;
  return camera;
}

std::shared_ptr<engine::Material> Look(const char* shader, const char* name, engine::Color color) {
  auto m = std::make_shared<engine::Material>(shader);
  m->SetName(name);
  m->SetColor("_Color", color);
  return m;
}

// Pairs a terrain type with a flat-coloured snapshot material. No enhanced material is set, unlike
// in Water.
MaterialOverride Ground(TerrainMesh layer, const char* name, engine::Color color) {
  MaterialOverride o;
  o._terrainMesh = layer;
  o._newMaterial = Look("Talvik/MapView/TerrainSnapshot", name, color);
  return o;
}

// Gives a water type two materials, a plain one and an enhanced one that also has a deep colour,
// and turns reflection probes off for it.
MaterialOverride Water(TerrainMesh layer, const char* name) {
  MaterialOverride o;
  o._terrainMesh = layer;
  o._useReflectionProbes = false;
  o._newMaterial = Look("Talvik/MapView/WaterSnapshot", name, {0.16f, 0.45f, 0.55f});
  // Holes of the newer ocean carry a deeper, clearer sea.
  o._enhancedMaterial = Look("Talvik/MapView/WaterSnapshot", (std::string(name) + "Enhanced").c_str(), {0.1f, 0.5f, 0.62f});
  o._enhancedMaterial->SetColor("_DeepColor", {0.02f, 0.22f, 0.4f});
  return o;
}

}  // namespace

// One channel is created on the first call and shared by all later callers, so whoever asks here
// talks to the same snapshots.
std::shared_ptr<Features::MapView::MapSnapshotChannel> MapSnapshotChannel() {
  static const auto channel = std::make_shared<Features::MapView::MapSnapshotChannel>();
  return channel;
}

// Returns raw pointers to components that belong to the created objects, not to the returned
// struct. Without a parent the rig stands at the top of the scene.
MapSnapshotRig BuildMapSnapshotRig(std::shared_ptr<Features::HoleMap::HoleMapChannelSO> holeChannel,
                                   engine::Transform* parent, bool snapshotsOnLoad) {
  using Shared::Layers;
  // Comes before the GetMask calls, which look layers up by name.
  Layers::InstallProjectLayers();
  MapSnapshotRig rig;
  GameObject* root = parent ? GameObject::Create("MapSnapshot", parent) : GameObject::Create("MapSnapshot");
  root->SetActive(false);  // fields first, then Awake
  // A list of what to leave out: the main and closeup cameras use its inverse and draw everything
  // else.
  const int hidden =
      engine::LayerMask::GetMask({"UI", Layers::ShotTargetLayerName, Layers::GolfBallLayerName, Layers::ShotTrailLayerName});
  // A list of what to let in: the bare camera draws these layers alone, so an object on a layer
  // not named here stays out of its picture.
  const int ground = engine::LayerMask::GetMask({"Default", "Water", Layers::TerrainTypeLayerName, Layers::BridgeLayerName});

  rig.snapshot = root->AddComponent<MapSnapshot>();
  rig.snapshot->_channel = MapSnapshotChannel();
  rig.snapshot->_mainSnapshotCamera = SnapshotCamera(root->transform(), "MainSnapshotCamera", MainOrthoSize, ~hidden);
  rig.snapshot->_closeupSnapshotCamera =
      SnapshotCamera(root->transform(), "CloseupSnapshotCamera", CloseupOrthoSize, ~hidden);
  rig.snapshot->_bareSnapshotCamera = SnapshotCamera(root->transform(), "BareSnapshotCamera", MainOrthoSize, ground);
  rig.snapshot->_enableBareSnapshot = true;
  root->AddComponent<MapSnapshotProvider>();

  rig.swapper = root->AddComponent<MapSnapshotMaterialSwapper>();
  rig.swapper->_materialOverrides = {
      Ground(TerrainMesh::Rough, "RoughSnapshot", {0.2f, 0.42f, 0.12f}),
      Ground(TerrainMesh::Rough2, "Rough2Snapshot", {0.17f, 0.36f, 0.1f}),
      Ground(TerrainMesh::Fairway, "FairwaySnapshot", {0.4f, 0.7f, 0.22f}),
      Ground(TerrainMesh::AdjFairway, "AdjFairwaySnapshot", {0.4f, 0.7f, 0.22f}),
      Ground(TerrainMesh::Teebox, "TeeboxSnapshot", {0.45f, 0.74f, 0.28f}),
      Ground(TerrainMesh::AdjTeebox, "AdjTeeboxSnapshot", {0.45f, 0.74f, 0.28f}),
      Ground(TerrainMesh::AdjGreen, "FringeSnapshot", {0.42f, 0.76f, 0.3f}),
      Ground(TerrainMesh::Bunker, "BunkerSnapshot", {0.93f, 0.86f, 0.66f}),
      Ground(TerrainMesh::AdjBunker, "AdjBunkerSnapshot", {0.93f, 0.86f, 0.66f}),
      Ground(TerrainMesh::Beach, "BeachSnapshot", {0.9f, 0.84f, 0.66f}),
      Ground(TerrainMesh::Cartpath, "CartpathSnapshot", {0.7f, 0.7f, 0.68f}),
      Water(TerrainMesh::Lake, "LakeSnapshot"),
      Water(TerrainMesh::Stream, "StreamSnapshot"),
      Water(TerrainMesh::Ocean, "OceanSnapshot"),
  };
  rig.greens = root->AddComponent<GreenVisualizations>();
  rig.greens->_channel = holeChannel;
  rig.greens->_visualizationOptions = {
      {"Elevation", std::make_shared<engine::Material>("Talvik/MapView/GreenElevation"), nullptr}};
  // Plain pointers for the handlers to capture by value. The rig is a local that is returned, so a
  // handler holding a reference to it would be left dangling.
  MapSnapshot* snapshot = rig.snapshot;
  auto* swapper = rig.swapper;
  auto* greens = rig.greens;
  snapshot->OnPreRender.Add(swapper, [swapper] { swapper->OnCameraPreRender(); });
  snapshot->OnPreRender.Add(greens, [greens] { greens->OnCameraPreRender(); });
  snapshot->OnPostRender.Add(swapper, [swapper] { swapper->OnCameraPostRender(); });
  snapshot->OnPostRender.Add(greens, [greens] { greens->OnCameraPostRender(); });

  // Added while the root is inactive, so the channel is in place before OnEnable reads it; with
  // none, OnEnable would subscribe to nothing.
  if (snapshotsOnLoad) root->AddComponent<SnapshotsOnHoleLoad>()->_channel = holeChannel;

  GameObject* maskObject = GameObject::Create("MapViewOOBMask", root->transform());
  rig.oobMask = maskObject->AddComponent<MapViewOOBMaskGenerator>();
  rig.oobMask->_channel = holeChannel;
  rig.oobMask->_oobLayerMask = engine::LayerMask::GetMask({"Water"});
  rig.oobMask->_blurMaterial = std::make_shared<engine::Material>("Talvik/MapView/OOBBlur");
  // Everything above has been assigned by now, so the components wake with their fields filled.
  root->SetActive(true);
  return rig;
}

void SnapshotsOnHoleLoad::OnEnable() {
  if (!_channel) return;
  _loaded = _channel->OnLoadHoleMapFinished.Add(this, [] {
    // Looked up when a hole has loaded rather than on enabling, so the provider current at that
    // moment is used; with none, the load passes without pictures.
    IMapSnapshot* snapshot = MapSnapshotProvider::Instance();
    if (!snapshot) return;
    // Keeps its default value when the hole has no active pin, and the snapshots are still taken.
    engine::Vector3 pin;
    if (auto* pins = engine::FindObjectOfType<Features::HoleMap::Pins>())
      if (engine::Transform* active = pins->ActivePin()) pin = active->position();
    snapshot->TakeSnapshots(pin, true, true, true);
  });
}

// Undoes the subscription with the token from OnEnable, so a disabled component takes no
// snapshots.
void SnapshotsOnHoleLoad::OnDisable() {
  if (_channel) _channel->OnLoadHoleMapFinished.Remove(_loaded);
}

}  // namespace Talvik::Scenes
