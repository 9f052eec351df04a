/*
 * Builds the water objects in code and registers each under a resource path, as a callback that
 * fills in a root object. The kernels and project layers are set up first, because the callbacks
 * look up compute shaders and layer numbers by name. The spray differs from the other two in that
 * its components sit on a child of the root.
 */
#include "src/environment/water/WaterTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "src/environment/water/FlowManager.h"
#include "src/environment/water/FlowVFXFollower.h"
#include "src/environment/water/OceanMaskGenerator.h"
#include "src/environment/water/OceanMaskKernels.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Water {

using engine::GameObject;

void WaterTemplates::RegisterAll() {
  // The spray is registered last, so finding it means the other templates are in place too. A
  // template added after it would break that.
  if (engine::Resources::Load(ShoreSprayPath)) return;
  RegisterOceanKernels();
  Shared::Layers::InstallProjectLayers();

  engine::Resources::Register(OceanMaskGeneratorPath, "OceanMaskGenerator", [](GameObject& root) {
    auto* g = root.AddComponent<OceanMaskGenerator>();
    g->_oceanMaskComputeShader = engine::ComputeShader::Find(OceanMaskComputeName);
    // The land objects are on the terrain-type layer; the default (layer 0) would capture none.
    g->_includeLayers = 1 << engine::LayerMask::NameToLayer(Shared::Layers::TerrainTypeLayerName);
  });

  engine::Resources::Register(FlowManagerPath, "FlowManager", [](GameObject& root) {
    auto* m = root.AddComponent<FlowManager>();
    m->cs = engine::ComputeShader::Find(FlowSamplerComputeName);
    // NameToLayer gives a layer's index, while the field holds a bit mask, hence the shift: index
    // 3 would become 8.
    m->rockLayer = 1 << engine::LayerMask::NameToLayer(Shared::Layers::RockLayerName);
    m->RockWaterMaterial = std::make_shared<engine::Material>("Talvik/RockWater");
    m->RockWaterMaterial->SetName("RockWater");
  });

  // Static, so it is built once and shared by every spray, and the callback can use it without
  // capturing it. A change to it shows on them all.
  static auto spray = [] {
    auto m = std::make_shared<engine::Material>("Talvik/ParticleBillboard");
    m->SetRenderQueue(3000);
    return m;
  }();
  engine::Resources::Register(ShoreSprayPath, "ShoreSpray", [](GameObject& root) {
    // The follower leans the emitter inside the placed feature, whose own pose stays as placed.
    GameObject* emitter = GameObject::Create("Spray", root.transform());
    emitter->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* ps = emitter->AddComponent<engine::ParticleSystem>();
    // Spray all the time; each replay restarts it with a burst.
    ps->main.loop = true;
    ps->main.duration = 1.2f;
    ps->main.startColor = {0.92f, 0.96f, 1.0f, 0.85f};
    ps->main.startSpeed = engine::MinMaxCurve(3.0f, 6.0f);
    ps->main.gravityModifier = 0.6f;
    ps->main.drag = 0.8f;
    ps->main.maxParticles = 400;
    ps->emission.burstCount = 60;
    ps->emission.rateOverTime = 30.0f;
    ps->shapeRadius = 0.8f;
    ps->emitSpread = 0.35f;
    emitter->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(spray);
    auto* follower = emitter->AddComponent<FlowVFXFollower>();
    // The follower drives this particle system through the reference set here.
    follower->particleSystemRef = ps;
  });
}

}  // namespace Talvik::Features::Water
