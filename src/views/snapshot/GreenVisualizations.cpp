/*
 * Dresses the first green in a chosen material around a snapshot render and gives it back its own
 * afterwards. A finished hole load finds the green, keeps its material and prepares an instance of
 * each option that has one; until then the two camera hooks do nothing. Choosing another option
 * stores the index and asks for new snapshots, since the look shows only in those pictures.
 */
#include "src/views/snapshot/GreenVisualizations.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/terrain/Greens.h"
#include "src/shared/util/NumberText.h"
#include "src/shared/util/TLog.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::Features::MapView {

namespace {
const int ElevationMinId = engine::Shader::PropertyToID("_ElevationMin");
const int ElevationMaxId = engine::Shader::PropertyToID("_ElevationMax");
}  // namespace

void GreenVisualizations::OnEnable() {
  if (_channel) _loaded = _channel->OnLoadHoleMapFinished.Add(this, [this] { OnLoadHoleMapFinished(); });
}

void GreenVisualizations::OnDisable() {
  if (_channel) _channel->OnLoadHoleMapFinished.Remove(_loaded);
}

void GreenVisualizations::OnLoadHoleMapFinished() {
  auto* greens = engine::FindObjectOfType<HoleMap::Greens>();
  if (!greens || greens->Count() < 1 || greens->transform()->childCount() < 1) return;
  engine::Transform* first = greens->transform()->GetChild(0);
  auto* renderer = first->gameObject()->GetComponent<engine::MeshRenderer>();
  auto* filter = first->gameObject()->GetComponent<engine::MeshFilter>();
  if (!renderer || !filter || !filter->sharedMesh()) return;
  _greenRenderer = engine::Ref<engine::MeshRenderer>(renderer);
  _greenMesh = filter->sharedMesh();
  // Must be the green's own material, since the post-render hook puts this one back.
  _greenMaterial = renderer->sharedMaterial();
  const engine::Bounds& b = _greenMesh->bounds();
  // Two opposite corners of the local box are taken to world space. The green's transform can turn
  // the box over, so the lower one is found by comparison: heights 12 and 9 give min 9, max 12.
  const float a = first->TransformPoint(b.center - b.extents).y, c = first->TransformPoint(b.center + b.extents).y;
  const float min = std::min(a, c), max = std::max(a, c);
  Shared::TLog::LogInfo("Green world-space min: " + Shared::NumberText::Float(min) +
                        ", max: " + Shared::NumberText::Float(max));
  for (GreenVisualization& option : _visualizationOptions) {
    if (!option.material) continue;
    // A copy takes the heights, so the material shared as scene data is not changed by each hole.
    option.materialInstance = std::make_shared<engine::Material>(*option.material);
    option.materialInstance->SetFloat(ElevationMinId, min);
    option.materialInstance->SetFloat(ElevationMaxId, max);
  }
  _isInitialized = true;
}

void GreenVisualizations::OnCameraPreRender() {
  if (!_isInitialized || !_greenRenderer) return;
  const bool chosen = _currentVisualization >= 0 &&
                      _currentVisualization < static_cast<int>(_visualizationOptions.size()) &&
                      _visualizationOptions[static_cast<std::size_t>(_currentVisualization)].materialInstance;
  // Index -1, or an option without an instance, falls back to the green's own material.
  _greenRenderer->SetSharedMaterial(
      chosen ? _visualizationOptions[static_cast<std::size_t>(_currentVisualization)].materialInstance : _greenMaterial);
}

void GreenVisualizations::OnCameraPostRender() {
  if (!_isInitialized || !_greenRenderer) return;
  _greenRenderer->SetSharedMaterial(_greenMaterial);
}

void GreenVisualizations::SetVisualization(int index) {
  const int last = static_cast<int>(_visualizationOptions.size()) - 1;
  // With three options 7 becomes 2 and -5 becomes -1; with no options every index becomes -1.
  index = std::clamp(index, -1, std::max(last, -1));
  if (index == _currentVisualization) return;
  _currentVisualization = index;
  // Keeps the current closeup centre. Without a snapshot provider the choice is still stored and
  // applies to the next render.
  if (IMapSnapshot* snapshot = MapSnapshotProvider::Instance())
    snapshot->TakeSnapshots(snapshot->CloseupPosition(), true, true, true);
}

void GreenVisualizations::IterateVisualizations() {
  const int next = _currentVisualization + 1;
  // Steps through "none" as well: with two options the order is -1, 0, 1, then -1 again.
  SetVisualization(next >= static_cast<int>(_visualizationOptions.size()) ? -1 : next);
}

}  // namespace Talvik::Features::MapView
