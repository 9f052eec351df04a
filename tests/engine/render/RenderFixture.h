/*
 * Sets up render tests against a NullDevice, whose recorded passes let a test check what was drawn
 * without reading pixels. SetUp clears the static render state, loads an empty scene and installs
 * the device; the Make helpers then fill that scene. The render state is static and would carry
 * over from one test to the next, so ResetRender runs in both SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/core/CoreFixture.h"

namespace engine::test {

// A unit quad in the x-y plane facing -z (towards a camera at -z looking +z).
inline std::shared_ptr<Mesh> MakeQuad(float half = 0.5f, Color color = Color::white()) {
  auto mesh = std::make_shared<Mesh>("Quad");
  mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh->SetColors({color, color, color, color});
  mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The two triangles share the diagonal from corner 0 to corner 2 and run clockwise as seen from
  // -z, matching the normals.
  const int tris[] = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// A scene to build in, the given device, a 64x48 screen; clean state before and after.
class RenderTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ResetRender();
    SceneManager::RegisterScene("Render", [](Scene&) {});
    SceneManager::LoadSceneNow("Render");
    Screen::SetSize(64, 48, 0);
    auto device = std::make_unique<NullDevice>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    // Graphics owns the device from then on.
    null = device.get();
    Graphics::SetDevice(std::move(device));
    Graphics::device().SetDisplaySize(64, 48);
  }
  // The device goes last, so the base teardown and ResetRender both run while one is still
  // installed.
  void TearDown() override {
    CoreTest::TearDown();
    ResetRender();
    Graphics::SetDevice(nullptr);
  }
  static void ResetRender() {
    RenderPipeline::Uninstall();
    RenderSettings::Reset();
    Shader::ResetGlobals();
    RenderTexture::ReleaseAllTemporaries();
    RenderTexture::SetActive(nullptr);
  }

  // A camera at (0, 0, -5) looking along +z.
  static Camera* MakeCamera(const std::string& name = "Camera") {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 0, -5});
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    return cam;
  }

  // The default mesh is evaluated at each call, so objects made without a mesh argument do not
  // share one.
  static MeshRenderer* MakeObject(const std::string& name, Vector3 position, std::shared_ptr<Material> material,
                                  std::shared_ptr<Mesh> mesh = MakeQuad()) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  NullDevice* null = nullptr;
};

}  // namespace engine::test
