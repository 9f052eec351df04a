/*
 * Turns a top-down picture of the land into a flow texture for the sea. GenerateOceanMask finds
 * the renderers by tag, derives the square world area and publishes scale, offset and direction. A
 * temporary camera then photographs the land, and compute kernels turn that into seeds, a distance
 * field, a gradient flow and a blurred flow. Beaches are blended in last, and the result goes to
 * the shader globals, where FlowManager picks it up in InitializeOceanVFX. Materials, visibility
 * and detail level are changed on the way and put back by guard objects, even after an exception.
 */
#include "src/environment/water/OceanMaskGenerator.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderDevice.h"
#include "src/environment/water/FlowManager.h"
#include "src/environment/water/OceanMaskKernels.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::Water {

using engine::GameObject;
using engine::Material;
using engine::Ref;
using engine::Renderer;
using engine::RenderTexture;
using engine::RenderTextureFormat;

namespace {

constexpr const char* CliffSlopeShader = "Talvik/CliffSlope";
constexpr const char* CaptureCameraName = "OceanMask_CaptureCamera";
constexpr float IntensityThreshold = 0.01f;

bool ContainsBeach(const std::string& name) {
  std::string lower(name);
  // The unsigned char parameter matters, as tolower is undefined for negative char values.
  // Lowering the copy lets "Beach" and "BEACH_2" both match.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("beach") != std::string::npos;
}

bool HasVertices(const Renderer& r) {
  auto* filter = r.GetComponent<engine::MeshFilter>();
  return filter && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0;
}

}  // namespace

// Everything the pipeline changes in the scene, put back on every way out of it.
struct OceanMaskGenerator::Restore {
  std::vector<Ref<GameObject>> hidden;
  std::vector<std::pair<Ref<Renderer>, std::vector<std::shared_ptr<Material>>>> materials;
  std::vector<std::pair<Ref<Renderer>, int>> layers;
  std::optional<float> lodBias;
  std::vector<std::shared_ptr<Material>> made;
  Ref<engine::Camera> camera;

  Restore() = default;
  // Not copyable, since a copy's destructor would restore the scene a second time, perhaps in the
  // middle of the work.
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  // Runs on normal return, early return and exception alike. Each Ref is tested because an object
  // may have been destroyed since it was recorded.
  ~Restore() {
    if (lodBias) engine::LODGroup::lodBias = *lodBias;
    for (auto& [renderer, shared] : materials)
      if (renderer) renderer->SetSharedMaterials(shared);
    for (auto& [renderer, layer] : layers)
      if (renderer) renderer->gameObject()->SetLayer(layer);
    made.clear();
    if (camera) camera->SetTargetTexture(nullptr);
    for (auto& go : hidden)
      if (go) go->SetActive(true);
  }
};

void OceanMaskGenerator::Awake() {
  RegisterOceanKernels();
  LookUpLayers();
}

void OceanMaskGenerator::Start() {
  if (_initializeOnStart) Initialize();
}

void OceanMaskGenerator::LookUpLayers() {
  // The project's layer names go in first, as the two lookups depend on them.
  Shared::Layers::InstallProjectLayers();
  _waterLayerID = engine::LayerMask::NameToLayer(Shared::Layers::WaterLayerName);
  _terrainLayerId = engine::LayerMask::NameToLayer(Shared::Layers::TerrainTypeLayerName);
}

void OceanMaskGenerator::Initialize() {
  GenerateOceanMask();
  InitializeOceanVFX();
}

// Of use only after GenerateOceanMask: SampleAllOnce returns without sampling while no flow
// texture is published.
void OceanMaskGenerator::InitializeOceanVFX() {
  if (FlowManager* manager = FlowManager::Instance()) manager->SampleAllOnce();
  else Shared::TLog::LogInfo("No FlowManager found. Ocean VFX not initialized.");
}

bool OceanMaskGenerator::ValidateSettings() {
  if (_includeLayers == 0) {
    engine::Log::Error(
        "[OceanMaskGenerator] No layers selected for inclusion! Please select at least one layer in 'Include Layers'");
    return false;
  }
  // One selected layer with a name is enough; a mask that holds nothing but unnamed layers is
  // refused.
  for (int layer = 0; layer < 32; ++layer)
    if ((_includeLayers & (1 << layer)) && !engine::LayerMask::LayerToName(layer).empty()) return true;
  engine::Log::Error("[OceanMaskGenerator] Selected layers do not exist! Please check your layer selection.");
  return false;
}

bool OceanMaskGenerator::FindRenderers(Restore& restore) {
  _oceanRenderers.clear();
  _beachRenderers.clear();
  _roughRenderers.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Rough"))
    if (auto* r = go->GetComponent<Renderer>()) (ContainsBeach(go->name()) ? _beachRenderers : _roughRenderers).push_back(r);
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Water")) {
    if (auto* r = go->GetComponent<Renderer>()) _oceanRenderers.push_back(r);
    // Water is hidden so that the camera sees the land without it, and noted beforehand so that
    // the guard can show it again even when this method returns false.
    restore.hidden.push_back(go);
    go->SetActive(false);
  }
  return !_oceanRenderers.empty();
}

bool OceanMaskGenerator::ComputeBounds() {
  // Layers without vertices (a hole without a lake) are hidden with the rest but say nothing about the sea.
  bool any = false;
  for (const auto& r : _oceanRenderers) {
    if (!r || !HasVertices(*r)) continue;
    engine::Bounds b = r->bounds();
    // The first box replaces the bounds of an earlier run; merging into them would keep the old
    // area.
    if (!any) _oceanBounds = b, any = true;
    else _oceanBounds.Encapsulate(b);
  }
  engine::Vector3 size = _oceanBounds.size();
  // The longer side sets one scale for both axes, so the mapped area is square and undistorted.
  float edge = std::max(size.x, size.z);
  // Written this way to refuse NaN too, and to prevent a division by zero below.
  if (!any || !(edge > 0.0f)) return false;
  _oceanScale = 1.0f / edge;
  // Maps world x and z to 0..1 with the sea's centre at 0.5. Centre x 100 and edge 500 give scale
  // 0.002 and offset 0.3, so x = -150 lands on 0 and x = 350 on 1.
  _oceanOffset = {0.5f - _oceanBounds.center.x * _oceanScale, 0.5f - _oceanBounds.center.z * _oceanScale};
  return true;
}

void OceanMaskGenerator::ComputeOceanDirection() {
  auto average = [](const std::vector<Ref<Renderer>>& list, engine::Vector3& out) {
    engine::Vector3 sum;
    int n = 0;
    for (const auto& r : list) {
      if (!r) continue;
      engine::Bounds b = r->bounds();
      // Extents are half sizes, so only renderers more than 200 units long in both x and z count;
      // smaller pieces don't shift the average.
      if (b.extents.x > 100.0f && b.extents.z > 100.0f) sum = sum + b.center, ++n;
    }
    if (n) out = sum / static_cast<float>(n);
    return n > 0;
  };
  engine::Vector3 ocean, rough;
  // Zero stays the answer when either side has no large renderer or the two centres nearly
  // coincide.
  _oceanDirection = {0, 0};
  if (!average(_oceanRenderers, ocean) || !average(_roughRenderers, rough)) return;
  engine::Vector2 d(rough.x - ocean.x, rough.z - ocean.z);
  // Points from sea to land: a difference of (300, 400) becomes (0.6, 0.8).
  if (d.magnitude() > 0.00001f) _oceanDirection = d.normalized();
}

void OceanMaskGenerator::SetupCamera() {
  if (!_captureCamera) {
    GameObject* go = GameObject::Create(CaptureCameraName);
    _captureCamera = go->AddComponent<engine::Camera>();
  }
  engine::Camera* cam = _captureCamera.get();
  cam->SetEnabled(false);  // renders only when the capture asks
  engine::Vector3 size = _oceanBounds.size();
  cam->transform()->SetPosition(
      {_oceanBounds.center.x, _oceanBounds.center.y + _cameraHeight, _oceanBounds.center.z});
  cam->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  cam->orthographic = true;
  // Orthographic size is half the view height, so an edge of 500 gives 250. With a square target
  // the picture covers exactly the area that _oceanScale maps to 0..1.
  cam->orthographicSize = std::max(size.x, size.z) / 2.0f;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = _cameraHeight + 2000.0f;  // reaches any land below the sea's centre
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  // Black stays wherever nothing is drawn, which is how open water shows up in the mask.
  cam->backgroundColor = {0, 0, 0, 1};
  cam->cullingMask = _includeLayers;
  cam->depthTextureMode = engine::DepthTextureMode::None;
}

std::shared_ptr<RenderTexture> OceanMaskGenerator::CreateRenderTexture(RenderTextureFormat format, bool mips, int size,
                                                                      int depth) {
  engine::RenderTextureDescriptor d;
  d.width = size;
  d.height = size;
  d.depthBufferBits = depth;
  d.colorFormat = format;
  d.useMipMap = mips;
  d.autoGenerateMips = mips;
  d.enableRandomWrite = true;
  auto rt = std::make_shared<RenderTexture>(d);
  rt->SetWrapMode(engine::TextureWrapMode::Clamp);
  rt->SetFilterMode(engine::FilterMode::Bilinear);
  // A true result from Probe counts as a failed creation. The caller gets nullptr and must check
  // for it.
  if (Probe(std::string("texture:") + engine::ToString(format)) || !rt->Create()) {
    engine::Log::Error("[OceanMaskGenerator] Failed to create RenderTexture " + std::to_string(size) + "x" +
                       std::to_string(size) + " with format " + engine::ToString(format));
    return nullptr;
  }
  return rt;
}

void OceanMaskGenerator::Dispatch(const char* kernel) {
  // Starts one group per 8 x 8 block of texels, so TextureSize has to be a multiple of 8 to reach
  // the edge. A missing kernel and a failed dispatch both throw, and GenerateOceanMask catches
  // that.
  int k = _oceanMaskComputeShader->FindKernel(kernel);
  if (k < 0 || !_oceanMaskComputeShader->Dispatch(k, TextureSize / 8, TextureSize / 8, 1))
    throw std::runtime_error(std::string("kernel ") + kernel + " could not run");
}

void OceanMaskGenerator::GenerateOceanMask() {
  LookUpLayers();
  try {
    Restore restore;
    if (!ValidateSettings()) return;
    if (!FindRenderers(restore)) {
      engine::Log::Error("[OceanMaskGenerator] No terrain objects found!");
      return;
    }
    if (Probe("bounds") || !ComputeBounds()) {
      engine::Log::Error("[OceanMaskGenerator] Failed to calculate terrain bounds!");
      return;
    }
    ComputeOceanDirection();
    Shared::ShaderGlobalsUtil::SetOceanScale(_oceanScale);
    Shared::ShaderGlobalsUtil::SetOceanOffset({_oceanOffset.x, _oceanOffset.y, 0, 0});
    Shared::ShaderGlobalsUtil::SetOceanDirection({_oceanDirection.x, _oceanDirection.y, 0, 0});
    Probe("camera");
    SetupCamera();
    // From here on the guard also detaches the render target, which matters when a later step
    // throws.
    restore.camera = _captureCamera;
    CaptureAndProcessGPU(restore);
    CleanupResources();
  } catch (const std::exception& e) {
    // The scene is already back as it was (the guard above has run).
    engine::Log::Error(std::string("[OceanMaskGenerator] Error during mask generation: ") + e.what());
    engine::Log::Error("[OceanMaskGenerator] Stack trace: at OceanMaskGenerator.GenerateOceanMask");
    for (auto* rt : {&_rtCameraMask, &_rtMask, &_rtSeedA, &_rtSeedB, &_rtSdf, &_rtFlow})
      if (*rt) (*rt)->Release(), rt->reset();
    CleanupResources();
  }
}

void OceanMaskGenerator::CaptureAndProcessGPU(Restore& restore) {
  restore.lodBias = engine::LODGroup::lodBias;
  engine::LODGroup::lodBias = 1000.0f;  // every object at its finest level while photographed
  auto landMask = std::make_shared<Material>(_maskShader);
  landMask->SetColor("_Color", engine::Color(1, 1, 1, 1));
  landMask->SetInt("_ColorOnly", 1);
  auto cliff = std::make_shared<Material>(_maskShader);
  restore.made = {landMask, cliff};
  for (const auto& r : _roughRenderers) {
    if (!r) continue;
    const auto& shared = r->sharedMaterials();
    restore.materials.emplace_back(r, shared);
    // Cliffs get their own material, without the colour settings of landMask. The others receive
    // landMask in each slot, so that a mesh with several submeshes is covered completely.
    if (!shared.empty() && shared[0] && shared[0]->shaderName() == CliffSlopeShader)
      r->SetSharedMaterials({cliff});
    else
      r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(shared.size(), landMask));
  }
  Probe("capture");

  _rtCameraMask = CreateRenderTexture(RenderTextureFormat::R8, false);
  _rtMask = CreateRenderTexture(RenderTextureFormat::ARGB32, false);
  _rtSeedA = CreateRenderTexture(RenderTextureFormat::RGHalf, false);
  _rtSeedB = CreateRenderTexture(RenderTextureFormat::RGHalf, false);
  _rtSdf = CreateRenderTexture(RenderTextureFormat::RHalf, false);
  // Of these six it alone has mipmaps; it outlives the pipeline as the published result, while the
  // others are working storage.
  _rtFlow = CreateRenderTexture(RenderTextureFormat::ARGBHalf, true);
  if (!_rtCameraMask || !_rtMask || !_rtSeedA || !_rtSeedB || !_rtSdf || !_rtFlow)
    throw std::runtime_error("a working texture could not be created");
  if (!_oceanMaskComputeShader) throw std::runtime_error("no compute shader");
  auto& cs = *_oceanMaskComputeShader;

  // Seeds: the land from above, thresholded to black and white.
  _captureCamera->SetTargetTexture(_rtCameraMask);
  _captureCamera->cullingMask = _includeLayers;
  _captureCamera->Render();
  cs.SetInt("_Width", TextureSize);
  cs.SetInt("_Height", TextureSize);
  cs.SetFloat("_IntensityThreshold", IntensityThreshold);
  int threshold = cs.FindKernel("ThresholdBW");
  cs.SetTexture(threshold, "_CameraMaskSrc", _rtCameraMask);
  cs.SetTexture(threshold, "_MaskOut", _rtMask);
  Dispatch("ThresholdBW");
  int init = cs.FindKernel("InitSeeds");
  cs.SetTexture(init, "_MaskOut", _rtMask);
  // Seed A must hold the start values, since the first flooding pass reads it.
  cs.SetTexture(init, "_SeedOut", _rtSeedA);
  Dispatch("InitSeeds");

  // Jump flooding from half the texture down to one texel; the eighth pass writes seed A.
  int jfa = cs.FindKernel("JFAPass");
  // The two textures trade roles after each pass, so a pass reads the finished result of the
  // previous one while writing to the other. A width of 256 would give steps 128, 64 and so on
  // down to 1, eight passes.
  std::shared_ptr<RenderTexture> in = _rtSeedA, out = _rtSeedB;
  for (int step = TextureSize / 2; step >= 1; step /= 2) {
    cs.SetInt("_Step", step);
    cs.SetTexture(jfa, "_SeedIn", in);
    cs.SetTexture(jfa, "_SeedOut", out);
    Dispatch("JFAPass");
    std::swap(in, out);
  }
  int distance = cs.FindKernel("ComputeDistance");
  // After the last swap, in is the texture written most recently.
  cs.SetTexture(distance, "_SeedIn", in);
  cs.SetFloat("_distanceBias", _distanceBias);
  cs.SetTexture(distance, "_SDF", _rtSdf);
  Dispatch("ComputeDistance");

  Probe("flow");
  int gradient = cs.FindKernel("GradientToFlow");
  cs.SetTexture(gradient, "_SDFIn", _rtSdf);
  cs.SetTexture(gradient, "_Flow", _rtFlow);
  Dispatch("GradientToFlow");

  // The blur reads _rtFlow as its source, so the result needs a texture of its own and is copied
  // back afterwards.
  auto blurred = CreateRenderTexture(RenderTextureFormat::ARGBHalf, false);
  if (!blurred) throw std::runtime_error("the blur texture could not be created");
  int blur = cs.FindKernel("BlurFlow");
  cs.SetTexture(blur, "_Flow", _rtFlow);
  cs.SetTexture(blur, "_FlowBlurred", blurred);
  cs.SetTexture(blur, "_BlurMask", _rtCameraMask);
  cs.SetTexture(blur, "_SDFIn", _rtSdf);
  cs.SetInt("_BlurRadius", 1);
  cs.SetFloat("_BlurNear", _blurShore);
  cs.SetFloat("_BlurFar", _blurOcean);
  cs.SetFloat("_BlurStrength", 10.0f);
  Dispatch("BlurFlow");
  engine::Graphics::CopyTexture(blurred, _rtFlow.get());
  blurred->Release();
  // The asset keeps no texture alive once the pipeline is done with it.
  for (int k = 0; k < cs.kernelCount(); ++k)
    for (const char* name : {"_CameraMaskSrc", "_MaskOut", "_SeedOut", "_SeedIn", "_SDF", "_SDFIn", "_Flow",
                             "_FlowBlurred", "_BlurMask"})
      if (cs.textures(k).count(name)) cs.SetTexture(k, name, nullptr);

  // This can only shrink the map: a final size at or above TextureSize keeps the texture, and 0 or
  // less becomes 1.
  if (_finalTextureSize < TextureSize && _rtFlow->width() != _finalTextureSize) {
    auto smaller = CreateRenderTexture(RenderTextureFormat::ARGBHalf, true, std::max(1, _finalTextureSize));
    if (!smaller) throw std::runtime_error("the final flow texture could not be created");
    engine::Graphics::CopyTexture(_rtFlow, smaller.get());
    _rtFlow->Release();
    _rtFlow = smaller;
  }

  Probe("beach");
  // Still needs the capture camera, so it has to run before CleanupResources.
  BeachMaskPass();

  for (auto* rt : {&_rtCameraMask, &_rtMask, &_rtSeedA, &_rtSeedB, &_rtSdf})
    if (*rt) (*rt)->Release(), rt->reset();
  // Published as the last step, so a run that throws earlier leaves this global untouched. _rtFlow
  // isn't released with the working textures because shaders read it from now on.
  Shared::ShaderGlobalsUtil::SetOceanFlowTexture(_rtFlow);
}

void OceanMaskGenerator::BeachMaskPass() {
  if (_beachRenderers.empty()) return;
  auto capture = CreateRenderTexture(RenderTextureFormat::ARGB32, false);
  auto intermediate = CreateRenderTexture(RenderTextureFormat::ARGB32, false, TextureSize, 16);
  if (!capture || !intermediate) throw std::runtime_error("a beach texture could not be created");
  auto beachMask = std::make_shared<Material>(_beachMaskShader);
  // The beach material reads the flow made so far, so this pass can only follow the flow kernels.
  beachMask->SetTexture("_FlowMap", _rtFlow);
  beachMask->SetFloat("_Distance", _beachDistance);
  beachMask->SetFloat("_SDF_Contrast", 0.2f);
  // Beach renderers are put back even when a step below throws.
  struct BeachRestore {
    std::vector<std::pair<Ref<Renderer>, std::shared_ptr<Material>>> kept;
    int layer;
    ~BeachRestore() {
      for (auto& [r, m] : kept)
        if (r) r->SetSharedMaterial(m), r->gameObject()->SetLayer(layer);
    }
  } restore{{}, _terrainLayerId};
  // The beaches move to the water layer so that the camera can draw them by that layer; the
  // objects tagged Water are inactive at this point.
  for (const auto& r : _beachRenderers)
    if (r) r->gameObject()->SetLayer(_waterLayerID);
  for (const auto& r : _beachRenderers) {
    if (!r) continue;
    r->gameObject()->SetActive(true);
    restore.kept.emplace_back(r, r->sharedMaterial());
    r->SetSharedMaterial(beachMask);
  }
  _captureCamera->SetTargetTexture(capture);
  _captureCamera->cullingMask = 1 << _waterLayerID;
  _captureCamera->Render();
  auto blur = std::make_shared<Material>(_beachBlurShader);
  blur->SetFloat("_Blur", 12.5f);
  blur->SetFloat("_Intensity", _beachBlurIntensity);
  blur->SetFloat("_Bias", _beachBlurBias);
  blur->SetTexture("_Mask", capture);
  // Reads _rtFlow and writes elsewhere, since one texture shouldn't be source and target of the
  // same blit; the copy then brings the result back.
  engine::Graphics::Blit(_rtFlow, intermediate.get(), *blur);
  engine::Graphics::CopyTexture(intermediate, _rtFlow.get());
  _captureCamera->SetTargetTexture(nullptr);
  capture->Release();
  intermediate->Release();
}

// Called after success and after an exception. Clearing the pointer makes SetupCamera create a new
// camera on the next run.
void OceanMaskGenerator::CleanupResources() {
  if (_captureCamera) engine::Object::Destroy(_captureCamera->gameObject());
  _captureCamera = nullptr;
}

std::shared_ptr<engine::Texture2D> OceanMaskGenerator::ToTexture2D(RenderTexture& renderTexture, int dimension,
                                                                   engine::TextureFormat format) {
  auto texture = std::make_shared<engine::Texture2D>(dimension, dimension, format, false);
  RenderTexture* previous = RenderTexture::active();
  RenderTexture::SetActive(&renderTexture);
  // Waits for pending GPU work, so that ReadPixels copies a finished picture.
  engine::Graphics::device().Finish();
  texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(renderTexture.width()),
                                   static_cast<float>(renderTexture.height())),
                      0, 0);
  texture->Apply();
  RenderTexture::SetActive(previous);
  return texture;
}

void OceanMaskGenerator::UpdateOceanMesh() {
  // Works on the renderers gathered by the last FindRenderers; an empty list means nothing
  // happens.
  for (const auto& r : _oceanRenderers) {
    if (!r) continue;
    auto* filter = r->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    filter->sharedMesh()->SetTangents({});
    filter->sharedMesh()->RecalculateNormals();
  }
}

}  // namespace Talvik::Features::Water
