/*
 * Places the hole's plants from the archive's foliage cloud. LoadFoliage reads the records, and
 * PlacePlant makes a scene copy of each and, for instanced ids, also adds it to that id's
 * Instancer; the buffers are set up once all instances are in. Execute later destroys the
 * instanced plants' scene copies, while Update keeps the instancers running until OnDestroy
 * releases them.
 */
#include "src/environment/features/Foliage.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/environment/features/FeaturePlacement.h"
#include "src/shared/util/ExceptionText.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

bool Foliage::LoadFoliage(const engine::ZipArchive& zipFile) {
  try {
    _instancers.clear();
    _shadowObjectsParent = engine::GameObject::Create("Shadow Instances Parent");
    const std::vector<FeatureParams> records = DracoFoliageLoader().LoadFeatureParams(zipFile, FoliageDrc, false);
    // Without a table, or with an id it lacks, the record is skipped and nothing is logged.
    for (const FeatureParams& record : records)
      if (_foliageSO && _foliageSO->ContainsFoliageId(record.ID)) PlacePlant(record);
    for (auto& [id, instancer] : _instancers) instancer->InitializeBuffers();
    // Set last, because Update must not reach instancers whose buffers are not set up yet.
    _initialized = true;
    return true;
  } catch (const Shared::InvalidResourceException& e) {
    engine::Log::Error("Failed to load foliage: " + Shared::ExceptionText(e));
    return false;
  }
}

void Foliage::PlacePlant(const FeatureParams& record) {
  const bool instanced = _foliageSO->UseInstancing(record.ID);
  // Counted before the cap test: from the 5001st request of a kind on nothing is placed.
  int& counter = instanced ? _instanceCount : _objectCount;
  // Counting goes on past the cap, so instanceCount() and objectCount() give requests, not plants
  // placed. An id marked for instancing counts as instanced even with _enableInstancing off.
  if (++counter > MaxFoliageCount) return;
  engine::PrefabRef prefab = _foliageSO->GetFoliageById(record.ID);
  if (!prefab) {
    engine::Log::Error("Missing prefab mapping for foliage id " + std::to_string(record.ID) + ". Check mapping SO.");
    return;
  }
  engine::GameObject* plant = FeaturePlacement::Place(prefab, record, _foliageParent.get());
  if (!plant) return;
  FeaturePlacement::ApplyBlobShadow(*plant, record.ShadowIntensity);
  if (!instanced || !_enableInstancing) {
    if (_instantiatedObjectsParent) plant->transform()->SetParent(_instantiatedObjectsParent->transform());
    return;
  }
  std::unique_ptr<Instancer>& instancer = _instancers[record.ID];
  if (!instancer) instancer = std::make_unique<Instancer>(prefab, false, false);
  // The local scale already holds the template's scale times record.Scale, so the record's is not
  // applied again.
  instancer->AddInstance(record.Position, plant->transform()->localScale(), record.Rotation);
  // The copy is only for the shadow bake; the instancer draws the plant.
  for (engine::Renderer* renderer : plant->GetComponentsInChildren<engine::Renderer>(true))
    if (renderer->gameObject() == plant) renderer->forceRenderingOff = true;
  if (_shadowObjectsParent) plant->transform()->SetParent(_shadowObjectsParent->transform());
}

void Foliage::Execute(HoleMap*, std::shared_ptr<TaskCompletionSource> taskCompletionSource) {
  // Destroyed at the end of the frame: the shadow bake of this frame still sees the copies.
  if (_shadowObjectsParent) engine::Object::Destroy(_shadowObjectsParent.get());
  // Completed even when there was no parent to destroy, so whoever waits on it is not left
  // hanging.
  if (taskCompletionSource) taskCompletionSource->TrySetResult(true);
}

void Foliage::Update() {
  // The representative object is the switch for all instanced plants: while it is inactive, no
  // instancer is updated.
  if (!_initialized || !_instancedObjectsRepresentative || !_instancedObjectsRepresentative->activeInHierarchy()) return;
  for (auto& [id, instancer] : _instancers) instancer->Update();
}

void Foliage::OnDestroy() {
  for (auto& [id, instancer] : _instancers) instancer->Release();
}

}  // namespace Talvik::Features::HoleMap
