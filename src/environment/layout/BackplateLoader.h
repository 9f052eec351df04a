#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/io/ZipArchive.h"
#include "engine/render/Mesh.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/layout/Backplates.h"

namespace Talvik::Features::HoleMap {

// The distant scenery: "Backplate.drc" given to the template pair that suits the map's height.
class BackplateLoader : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.BackplateLoader")
 public:
  static constexpr const char* FileName = "Backplate.drc";

  // True unless the entry or the instantiation raised a resource error; nothing is logged.
  bool LoadBackplate(const engine::ZipArchive& zipFile, const Backplates& backplates, const HolemapInfo* holemapInfo);
  // Raises InvalidResourceException for a template without a mesh filter.
  void InstantiateBackplates(const HolemapInfo* holemapInfo, const Backplates& backplates,
                             const std::shared_ptr<engine::Mesh>& mesh);
};

}  // namespace Talvik::Features::HoleMap
