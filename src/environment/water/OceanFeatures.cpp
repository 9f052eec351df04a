/*
 * Decides after a hole load whether there is a sea, judged by the vertices of the ocean mesh, and
 * sets up the plane, flow manager and mask generation accordingly.
 */
#include "src/environment/water/OceanFeatures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/water/OceanMaskGenerator.h"

namespace Talvik::Features::Water {

void OceanFeatures::Execute(HoleMap::HoleMap* holeMap, std::shared_ptr<HoleMap::TaskCompletionSource> completion) {
  _holeMap = holeMap;
  OceanStart();
  // Completes after every normal return from OceanStart, with or without a sea, so a waiting
  // caller can go on.
  if (completion) completion->TrySetResult(true);
}

void OceanFeatures::OceanStart() {
  const auto mesh = _oceanMesh ? _oceanMesh->sharedMesh() : nullptr;
  if (!mesh || mesh->vertexCount() == 0) {
    if (_oceanPlane) _oceanPlane->Disable();
    return;
  }
  _oceanMesh->mesh()->RecalculateTangents();
  if (_oceanPlane) _oceanPlane->Enable(1.0f);
  const auto* info = _holeMap ? _holeMap->HolemapInfo() : nullptr;
  int version = info ? info->OceanVersion : 0;
  engine::Log::Info("Ocean Version: " + std::to_string(version));
  // Has to come before InitializeOceanVFX below, which looks for the FlowManager instance. Without
  // hole info the version is 0 and none is made.
  if (version > 2024 && _flowManager) engine::Instantiate(_flowManager);
  if (!_oceanMaskGenerator) return;
  engine::GameObject* copy = engine::Instantiate(_oceanMaskGenerator);
  if (auto* generator = copy ? copy->GetComponent<OceanMaskGenerator>() : nullptr) {
    generator->GenerateOceanMask();
    generator->InitializeOceanVFX();
  }
}

}  // namespace Talvik::Features::Water
