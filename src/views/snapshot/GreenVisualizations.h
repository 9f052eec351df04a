#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::Features::MapView {

struct GreenVisualization {
  std::string name;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Material> materialInstance;  // made at each hole load, given the green's heights
};

// Optional looks of the first green in the map snapshots (elevation shading and the like):
// the chosen one is worn only while a snapshot renders.
class GreenVisualizations : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.GreenVisualizations")
 public:
  std::shared_ptr<HoleMap::HoleMapChannelSO> _channel;  // scene data
  std::vector<GreenVisualization> _visualizationOptions;

  const std::vector<GreenVisualization>& VisualizationOptions() const { return _visualizationOptions; }
  int CurrentVisualization() const { return _currentVisualization; }
  // Clamped to -1 (none) .. count - 1; a change retakes every snapshot.
  void SetVisualization(int index);
  void IterateVisualizations();

  void OnCameraPreRender();
  void OnCameraPostRender();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLoadHoleMapFinished();

  int _currentVisualization = -1;
  engine::Ref<engine::MeshRenderer> _greenRenderer;
  std::shared_ptr<engine::Mesh> _greenMesh;
  std::shared_ptr<engine::Material> _greenMaterial;
  bool _isInitialized = false;
  engine::EventToken _loaded;
};

}  // namespace Talvik::Features::MapView
