#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/effects/PoolDecalFadeout.h"

namespace Talvik::Features::Effects {

using SetMPB = std::function<void(engine::MaterialPropertyBlock&)>;

// One slot of a decal ring.
struct DecalEntry {
  engine::Ref<engine::GameObject> go;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<PoolDecalFadeout> fade;
  engine::MaterialPropertyBlock _mpb;

  void SetActive(bool value) {
    if (auto* g = go.get()) g->SetActive(value);
  }
  void SetSharedMaterial(const std::shared_ptr<engine::Material>& mat) {
    if (!mat) return;
    for (auto& r : renderers)
      if (auto* rr = r.get()) rr->SetSharedMaterial(mat);
  }
  void ApplyMPB(const SetMPB& setMPB) {
    for (auto& r : renderers) {
      auto* rr = r.get();
      if (!rr) continue;
      _mpb.Clear();
      if (setMPB) setMPB(_mpb);
      rr->SetPropertyBlock(_mpb);
    }
  }
};
using DivotDecalEntry = DecalEntry;
using PitchDecalEntry = DecalEntry;

// Renderers to colour: a LOD group's levels when there is one, else the whole subtree;
// shadow objects excluded.
std::vector<engine::Ref<engine::Renderer>> CollectRenderers(engine::GameObject& go);

}  // namespace Talvik::Features::Effects
