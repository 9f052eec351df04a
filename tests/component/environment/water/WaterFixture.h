/*
 * Prepares a clean rendering state without a GPU for the water tests and builds flat pieces of a
 * hole for them. SetUp installs the null device, resets the globals, and registers the layers and
 * ocean kernels, which the tests need before they call Flat or generate a mask. Readbacks are
 * cleared on both sides of a test so that none carries over into the next.
 */
#pragma once

#include <memory>
#include <string>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/environment/water/OceanMaskKernels.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Test {

// A null device, the project layers and helpers to lay out flat layers of the hole.
class WaterTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::Graphics::SetDevice(std::make_unique<engine::NullDevice>());
    engine::Shader::ResetGlobals();
    Shared::ShaderGlobalsUtil::ResetToStartup();
    engine::AsyncGPUReadback::Clear();
    Shared::Layers::InstallProjectLayers();
    Features::Water::RegisterOceanKernels();
  }
  void TearDown() override {
    engine::AsyncGPUReadback::Clear();
    engine::Graphics::SetDevice(nullptr);
    ComponentTest::TearDown();
  }

  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

  // A flat rectangle from (x0, z0) to (x1, z1) at height 0; no vertices when empty.
  static engine::MeshRenderer* Flat(const std::string& name, const char* tag, float x0, float z0, float x1, float z1,
                                    const char* layer = Shared::Layers::TerrainTypeLayerName, bool empty = false,
                                    const std::string& shader = "Talvik/Terrain") {
    auto* go = engine::GameObject::Create(name);
    if (tag) go->SetTag(tag);
    go->SetLayer(Layer(layer));
    auto mesh = std::make_shared<engine::Mesh>(name);
    if (!empty) {
      // With x0 < x1 and z0 < z1, this corner order makes the cross product of each triangle's
      // first two edges point to +y.
      mesh->SetVertices({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
      const int tris[] = {0, 1, 2, 0, 2, 3};
      mesh->SetTriangles(tris, 0);
    }
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // A new material for each piece lets tests compare materials by identity to see whether one
    // was replaced.
    r->SetSharedMaterial(std::make_shared<engine::Material>(shader));
    return r;
  }
};

}  // namespace Talvik::Test
