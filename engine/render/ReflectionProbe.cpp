/*
 * Draws the surroundings of a probe into a cube texture with a temporary camera, reusing the pass
 * building and draw collection of ordinary cameras. All six faces go to the device before
 * RenderProbe returns, which then stores a ticket and the frame number. IsFinishedRendering
 * answers from those two stored values alone, without asking the device.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Shared by all probes, so one probe's tickets rise but may skip numbers. It starts at 1 because a
// _lastTicket of 0 means not rendered yet.
int nextTicket = 1;

// Face rotations in the left-handed world: +x, -x, +y, -y, +z, -z.
Quaternion FaceRotation(int face) {
  switch (face) {
    case 0: return Quaternion::Euler(0, 90, 0);
    case 1: return Quaternion::Euler(0, -90, 0);
    case 2: return Quaternion::Euler(-90, 0, 0);
    case 3: return Quaternion::Euler(90, 0, 0);
    case 4: return Quaternion::identity();
    default: return Quaternion::Euler(0, 180, 0);
  }
}
}  // namespace

int ReflectionProbe::RenderProbe() {
  // The clamped side is also what the width check uses, so a resolution of 5000 settles at 2048
  // and keeps its texture between calls.
  int side = std::clamp(resolution, 16, 2048);
  if (!_texture || _texture->width() != side) {
    RenderTextureDescriptor d;
    d.width = d.height = side;
    d.depthBufferBits = 16;
    d.colorFormat = RenderTextureFormat::ARGBHalf;
    d.dimension = TextureDimension::Cube;
    _texture = std::make_shared<RenderTexture>(d);
    _texture->SetName("ReflectionProbe " + name());
  }
  if (!_texture->IsCreated()) _texture->Create();

  // A camera of the probe's settings, alive only for these six passes.
  GameObject* eye = GameObject::Create("ReflectionProbeCamera");
  eye->SetActive(false);
  auto* camera = eye->AddComponent<Camera>();
  // Six square views of 90 degrees meet exactly at the cube's edges.
  camera->fieldOfView = 90;
  camera->SetAspect(1);
  camera->nearClipPlane = nearClipPlane;
  camera->farClipPlane = farClipPlane;
  camera->cullingMask = cullingMask;
  camera->clearFlags = clearFlags == ReflectionProbeClearFlags::Skybox ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor;
  camera->backgroundColor = backgroundColor;
  camera->SetTargetTexture(_texture);
  for (int face = 0; face < 6; ++face) {
    // The pose must be set before MakePass, which reads the view matrix from it.
    eye->transform()->SetPositionAndRotation(transform()->position(), FaceRotation(face));
    CameraPass pass = RenderPipeline::MakePass(*camera);
    pass.cameraName = name();
    pass.cubeFace = face;
    std::vector<DrawItem> items = RenderPipeline::CollectDraws(*camera, pass);
    Graphics::device().RenderPass(pass, items);
  }
  Object::DestroyImmediate(eye);
  _lastTicket = nextTicket++;
  _lastFrame = Time::frameCount();
  return _lastTicket;
}

bool ReflectionProbe::IsFinishedRendering(int renderId) const {
  if (renderId <= 0 || renderId > _lastTicket) return false;
  if (renderId < _lastTicket) return true;
  return Time::frameCount() > _lastFrame;
}

}  // namespace engine
