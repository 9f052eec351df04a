/*
 * Draws the Shadow casters with an orthographic camera above a plane and combines the passes into
 * a far and a near texture, published as shader globals. BakeShadows does the whole job in one
 * call, from Execute or, if so configured, from Start. All passes render into one pooled scratch
 * texture, so each result has to be copied out before the next render. The two finished textures
 * are held until the next bake replaces them or OnDestroy returns them to the pool.
 */
#include "src/environment/features/ShadowBaker.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "src/environment/features/Shadow.h"

namespace Talvik::Features::HoleMap {

using Pool = Shared::RenderTexturePool;

namespace {

constexpr const char* ChannelRed = "_ShadowBakingChannelRed";
constexpr const char* ChannelGreen = "_ShadowBakingChannelGreen";
constexpr const char* ChannelBlue = "_ShadowBakingChannelBlue";
constexpr const char* BakeArea = "_ShadowBakeArea";
constexpr engine::RenderTextureFormat Rgba8 = engine::RenderTextureFormat::ARGB32;

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

Pool::Handout Take(const char* name, int depth) {
  return Pool::Get(name, ShadowBaker::ShadowTextureSize, depth, false, Rgba8);
}

// A fresh copy of a merge material that reads the channel just rendered.
std::shared_ptr<engine::Material> MergeMaterial(const std::shared_ptr<engine::Material>& shared,
                                                const std::shared_ptr<engine::RenderTexture>& channel) {
  // Works on a copy so that setting the texture leaves the configured material untouched; with
  // none configured, a plain blit material stands in.
  auto material = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>("Hidden/Blit");
  material->SetTexture("_BlitShaderTexture", channel);
  return material;
}

void Copy(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination,
          engine::Material* material) {
  if (!source || !destination) return;
  // Without a material the image is copied unchanged, so a missing _blurMaterial gives unblurred
  // shadows instead of none.
  if (material) {
    engine::Graphics::Blit(source, destination, *material);
  } else {
    engine::Graphics::Blit(source, destination);
  }
}

}  // namespace

void ShadowBaker::SetChannels(float red, float green, float blue) {
  engine::Shader::SetGlobalFloat(ChannelRed, red);
  engine::Shader::SetGlobalFloat(ChannelGreen, green);
  engine::Shader::SetGlobalFloat(ChannelBlue, blue);
}

void ShadowBaker::ApplyBlur(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination) {
  Copy(source, destination, _blurMaterial.get());
}

void ShadowBaker::BakeShadows() {
  engine::Transform* plane = _shadowPlane.get();
  engine::Camera* camera = _shadowBakeCam.get();
  if (!plane || !camera) return;  // scene error: nothing to bake with
  // An earlier bake may have hidden the plane at its end.
  plane->gameObject()->SetActive(true);
  const engine::Vector3 p = plane->position();

  std::vector<Shadow*> casters = engine::FindObjectsOfType<Shadow>();
  engine::Vector3 sun;
  auto lights = engine::Registry<engine::Light>::Enabled();
  // The first enabled light counts as the sun. With no light, the casters get the
  // default-constructed angles.
  if (!lights.empty()) {
    const engine::Vector3 e = lights[0]->transform()->eulerAngles();
    sun = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
  }
  for (Shadow* caster : casters) {
    engine::Transform* t = caster->transform();
    // The parent's position is preferred as the ground point. With the plane at (1000, 50, 0) and
    // a parent at (10, 3, 5), the caster goes to (1010, 50.04, 5): ground height is dropped, and
    // the small lift keeps it just above the plane.
    const engine::Vector3 q = t->parent() ? t->parent()->position() : t->position();
    t->SetPosition({p.x + q.x, p.y + 0.04f, p.z + q.z});
    caster->Initialize(sun);
  }

  // Half the plane's width serves as both camera height and orthographic half-extent. A scale of
  // 200 gives h = 100, so the far pass spans 200 units and the near pass 100.
  const float h = plane->localScale().x * 0.5f;
  camera->transform()->SetPosition({p.x, p.y + h, p.z});
  camera->orthographic = true;
  camera->orthographicSize = h;

  // Far pass: red blurred, green merged, blue merged into the far texture.
  SetChannels(1, 0, 0);
  Pool::Handout baking = Take("ShadowBaking", 16);
  camera->SetTargetTexture(baking.texture);
  camera->Render();
  Pool::Handout red = Take("ShadowBakingRedChannel", 16);
  // Moves the red result out of the scratch texture before the green pass renders into it.
  ApplyBlur(baking.texture, red.texture.get());
  SetChannels(0, 1, 0);
  camera->Render();
  auto greenMerge = MergeMaterial(_blitGreenToRedMaterial, baking.texture);
  Pool::Handout redGreen = Take("ShadowBakingRedAndGreenChannel", 0);
  // Has to run before the blue render, because greenMerge reads the scratch texture, which still
  // holds green at this point.
  Copy(red.texture, redGreen.texture.get(), greenMerge.get());
  Pool::ReturnToPool(red, false);
  SetChannels(0, 0, 1);
  camera->Render();
  // The texture of the previous bake goes back first, so repeated bakes do not keep extra ones
  // checked out.
  if (_shadowTextureFar) Pool::ReturnToPool(_shadowTextureFar, false);
  _shadowTextureFar = Take("ShadowTextureFar", 0);
  // The material refers to the scratch texture, not to a snapshot of it, so it reads whatever was
  // rendered last. That is why the near pass can use the same material again.
  auto blueMerge = MergeMaterial(_blitBlueToRedAndGreenMaterial, baking.texture);
  Copy(redGreen.texture, _shadowTextureFar.texture.get(), blueMerge.get());
  Pool::ReturnToPool(redGreen, false);

  // Near pass over half the extent; it takes no second-channel merge.
  camera->orthographicSize = h * 0.5f;
  SetChannels(1, 0, 0);
  camera->Render();
  Pool::Handout nearRed = Take("ShadowBakingRedChannel", 16);
  ApplyBlur(baking.texture, nearRed.texture.get());
  SetChannels(0, 0, 1);
  camera->Render();
  if (_shadowTextureNear) Pool::ReturnToPool(_shadowTextureNear, false);
  _shadowTextureNear = Take("ShadowTextureNear", 0);
  if (_shadowTextureNear.texture && !_shadowTextureNear.texture->IsCreated()) _shadowTextureNear.texture->Create();
  // The scratch texture now holds the near blue pass, so blueMerge combines that with the near red
  // image.
  Copy(nearRed.texture, _shadowTextureNear.texture.get(), blueMerge.get());
  Pool::ReturnToPool(nearRed, false);
  // Detached before the scratch texture is returned, so the camera does not keep drawing into a
  // texture the pool may hand to someone else.
  camera->SetTargetTexture(nullptr);
  Pool::ReturnToPool(baking, false);

  engine::Shader::SetGlobalTexture("_ShadowTextureNear", _shadowTextureNear.texture);
  engine::Shader::SetGlobalTexture("_ShadowTextureFar", _shadowTextureFar.texture);
  // Casters were drawn shifted by the plane position (ground Q lands at P + Q), so the image
  // centre P holds the shadows of the ground at the world origin.
  engine::Shader::SetGlobalVector(BakeArea, {0, 0, h, h * 0.5f});
  // Switches all three caster groups back on, since these globals outlast the bake.
  SetChannels(1, 1, 1);

  // Casters and plane are needed only while baking; from here on the textures carry the shadows.
  if (!_keepShadowPlaneVisible) {
    for (Shadow* caster : casters) caster->gameObject()->SetActive(false);
    plane->gameObject()->SetActive(false);
  }
}

// The hole map is not used. The bake runs synchronously, and the task completes even if
// BakeShadows returned early for lack of a plane or camera.
void ShadowBaker::Execute(HoleMap*, std::shared_ptr<TaskCompletionSource> taskCompletionSource) {
  BakeShadows();
  if (taskCompletionSource) taskCompletionSource->TrySetResult(true);
}

void ShadowBaker::Start() {
  if (_bakeShadowsOnStart) BakeShadows();
}

void ShadowBaker::OnDisable() { SetChannels(1, 1, 1); }

void ShadowBaker::OnDestroy() {
  // The textures go back to the pool: the ground stops reading them.
  engine::Shader::SetGlobalVector(BakeArea, {0, 0, 0, 0});
  if (_shadowTextureNear) Pool::ReturnToPool(_shadowTextureNear, false);
  if (_shadowTextureFar) Pool::ReturnToPool(_shadowTextureFar, false);
  // Emptied handles keep a later call from returning the same textures to the pool twice.
  _shadowTextureNear = {};
  _shadowTextureFar = {};
}

}  // namespace Talvik::Features::HoleMap
