/*
 * Turns the enabled cameras and renderers into sorted draw lists and hands them to the graphics
 * device. RenderFrame, run by a hook on the render phase, sizes the extra displays, draws the
 * cameras by rising depth, presents and then empties the queue of instanced draws. For each
 * camera, MakePass gathers target, matrices and environment, and CollectDraws uses that pass to
 * cull, batch, add the queued draws and sort. The draw list borrows data from renderers and from
 * the queue, so both must stay unchanged until the device's RenderPass returns.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/Registry.h"
#include "engine/input/Display.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// A hook of 0 means not installed. Queued draws stay until the frame ends, so several cameras can
// draw the same entry.
struct PipelineState {
  int hook = 0;
  std::vector<RenderPipeline::QueuedDraw> queued;
  bool chunksAndBatches = true;
};

PipelineState& State() {
  static PipelineState state;
  return state;
}

// Queues from 2500 up are sorted far to near and kept out of batching; 2499 still counts as
// opaque.
constexpr int TransparentQueue = 2500;

// True when the box lies wholly outside one clip plane of viewProjection.
bool OutsideFrustum(const Matrix4x4& vp, const Bounds& b) {
  // In clip space a visible point has x, y and z between -w and w. The box is rejected only when
  // all eight corners lie beyond the same plane, so a box that is outside but straddles several
  // planes is kept: the test may draw too much, but does not drop a visible box.
  Vector3 lo = b.min(), hi = b.max();
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
    Vector3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector4 c = vp * Vector4(p.x, p.y, p.z, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int n : outside)
    if (n == 8) return true;
  return false;
}

// Draws of renderers sharing mesh, sub-mesh and an instancing material (opaque, no block,
// no fade) become one instanced draw carrying their matrices.
void BatchInstances(std::vector<DrawItem>& items) {
  struct Key {
    const Mesh* mesh;
    int subMesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.mesh) ^ (std::hash<const void*>()(k.material) * 31) ^ static_cast<std::size_t>(k.subMesh);
    }
  };
  std::unordered_map<Key, std::vector<std::size_t>, KeyHash> groups;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    // One draw has a single block, fade and index range for all its instances, so items with their
    // own cannot join. Transparent items stay apart because each needs its own place in the
    // back-to-front order.
    if (!d.material->enableInstancing || d.instanced || d.block || d.lodFade != 1.0f || d.indexCount > 0 ||
        d.queue >= TransparentQueue || d.rendererId == 0)
      continue;
    groups[{d.mesh.get(), d.subMesh, d.material}].push_back(i);
  }
  std::vector<bool> merged(items.size(), false);
  std::vector<DrawItem> batches;
  for (auto& [key, members] : groups) {
    // A lone item stays an ordinary draw and keeps its renderer id and transform version.
    if (members.size() < 2) continue;
    auto matrices = std::make_shared<std::vector<Matrix4x4>>();
    matrices->reserve(members.size());
    // The first member supplies what the group shares, such as mesh, material and queue; the
    // fields that belonged to one renderer are overwritten below.
    DrawItem batch = items[members.front()];
    Vector3 centre;
    for (std::size_t i : members) {
      matrices->push_back(items[i].localToWorld);
      centre = centre + items[i].boundsCenter;
      merged[i] = true;
    }
    batch.rendererId = 0;
    batch.instanced = true;
    batch.localToWorld = Matrix4x4::identity();
    // The batch sorts by the average of its members' centres: members at x = 0 and x = 10 sort as
    // if at x = 5.
    batch.boundsCenter = centre / static_cast<float>(members.size());
    // The span must be taken before the pointer is moved away. It stays valid afterwards because
    // the move hands over ownership and leaves the vector where it is.
    batch.instances = *matrices;
    batch.batch = std::move(matrices);
    batches.push_back(std::move(batch));
  }
  if (batches.empty()) return;
  // Closes the gaps in place and keeps the order: with items 1 and 3 of five merged, 0, 2 and 4
  // remain. The batches go to the end, so the caller has to sort afterwards.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!merged[i]) items[kept++] = std::move(items[i]);
  items.resize(kept);
  for (DrawItem& b : batches) items.push_back(std::move(b));
}

bool OnCameraLayers(const Camera& camera, int layer) {
  // The range check comes first because shifting by a negative count or by 32 is undefined. The
  // unsigned cast lets layer 31 use the top bit of the mask.
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) != 0;
}

}  // namespace

// When off, chunked meshes are drawn whole and renderers one by one; queued instanced draws are
// not affected.
void RenderPipeline::SetChunksAndBatches(bool on) { State().chunksAndBatches = on; }

void RenderPipeline::Install() {
  // A second hook would render every frame twice, so repeated calls do nothing.
  if (State().hook) return;
  State().hook = Runtime::AddPhaseHook(Runtime::Phase::Render, [] { RenderFrame(); });
}

void RenderPipeline::Uninstall() {
  if (!State().hook) return;
  Runtime::RemovePhaseHook(State().hook);
  State().hook = 0;
  // RenderFrame no longer runs from the hook to empty the queue, so leftovers are dropped here.
  ClearQueued();
}

void RenderPipeline::RenderFrame() {
  auto enabled = Registry<Camera>::Enabled();
  // Camera callbacks may destroy or disable cameras during the loop. Copying the list into Refs
  // keeps the iteration valid, and each camera is checked again just before its turn.
  std::vector<Ref<Camera>> cameras(enabled.begin(), enabled.end());
  RenderDevice& device = Graphics::device();
  // Displays after the first follow the platform's list, each at its own render size.
  for (int d = 1; d < RenderDevice::MaxDisplays; ++d) {
    const Display* display = Display::Get(d);
    // Sizes are set before any camera renders, since both the skip test below and MakePass read
    // them. A display missing from the platform's list gets size 0.
    device.SetExtraDisplaySize(d, display ? display->renderingWidth : 0, display ? display->renderingHeight : 0);
  }
  device.BeginFrame();
  // The stable sort keeps cameras of equal depth in registry order, so their overlap does not
  // change between frames.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
  for (auto& ref : cameras)
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled()) {
      // A camera on a display that is not connected draws nothing.
      if (!c->targetTexture() && c->targetDisplay != 0 && device.displayWidth(c->targetDisplay) <= 0) continue;
      RenderCamera(*c);
    }
  Graphics::device().Present();
  ClearQueued();
}

CameraPass RenderPipeline::MakePass(const Camera& camera) {
  CameraPass pass;
  pass.cameraName = camera.name();
  pass.target = camera.targetTexture().get();
  RenderDevice& device = Graphics::device();
  if (pass.target) {
    pass.targetWidth = pass.target->width();
    pass.targetHeight = pass.target->height();
  } else {
    pass.display = camera.targetDisplay;
    pass.targetWidth = device.displayWidth(pass.display);
    pass.targetHeight = device.displayHeight(pass.display);
  }
  Rect r = camera.rect;
  // The edges are clamped rather than the size, so a rect partly off the target is cut, not
  // shifted: x = -0.25 with width 0.5 on an 800 pixel target gives a viewport from 0 to 200.
  float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
  pass.viewport = Rect(x0 * pass.targetWidth, y0 * pass.targetHeight, std::max(0.0f, x1 - x0) * pass.targetWidth,
                       std::max(0.0f, y1 - y0) * pass.targetHeight);
  pass.clearFlags = camera.clearFlags;
  pass.clearColor = camera.backgroundColor;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.cameraPosition = camera.transform()->position();
  pass.orthographic = camera.orthographic;
  pass.nearClip = camera.nearClipPlane;
  pass.farClip = camera.farClipPlane;
  pass.fog = RenderSettings::fog;
  pass.fogMode = RenderSettings::fogMode;
  pass.fogColor = RenderSettings::fogColor;
  pass.fogDensity = RenderSettings::fogDensity;
  pass.fogStart = RenderSettings::fogStartDistance;
  pass.fogEnd = RenderSettings::fogEndDistance;
  pass.ambient = RenderSettings::EffectiveAmbientProbe();
  if (Light* sun = RenderSettings::ActiveSun(); sun && sun->isActiveAndEnabled()) {
    pass.hasSun = true;
    pass.sunDirection = sun->transform()->forward();
    pass.sunColor = sun->color * sun->intensity;
  }
  pass.skybox = RenderSettings::skybox;
  pass.time = Time::timeAsDouble() > 0 ? static_cast<float>(Time::timeAsDouble()) : 0.0f;
  return pass;
}

std::vector<DrawItem> RenderPipeline::CollectDraws(const Camera& camera, const CameraPass& pass) {
  Matrix4x4 vp = pass.projection * pass.view;
  float now = Time::unscaledTime();

  // Renderers under a LOD group draw only for the levels it picks.
  std::unordered_map<const Renderer*, float> lodVisible;  // renderer -> fade
  std::unordered_map<const Renderer*, bool> inGroup;
  for (LODGroup* group : Registry<LODGroup>::Enabled()) {
    if (!group->isActiveAndEnabled() || group->lodCount() == 0) continue;
    LODGroup::Visible v = group->Update(camera, now);
    const auto& lods = group->GetLODs();
    for (std::size_t i = 0; i < lods.size(); ++i)
      for (const auto& ref : lods[i].renderers) {
        Renderer* r = ref.get();
        if (!r) continue;
        // Every renderer listed in any level is noted here, but only those in the picked or
        // outgoing level enter lodVisible. The difference between the two maps tells a hidden
        // level from a renderer without a group.
        inGroup[r] = true;
        // During a cross-fade the incoming level gets the fade and the outgoing one the negative
        // remainder: at 0.25 they get 0.25 and -0.75. The sign tells the two apart.
        if (static_cast<int>(i) == v.level) lodVisible[r] = v.fade;
        else if (static_cast<int>(i) == v.fadingOutLevel) lodVisible[r] = -(1.0f - v.fade);
      }
  }

  std::vector<DrawItem> items;
  for (Renderer* renderer : Registry<Renderer>::Enabled()) {
    if (!renderer->isVisibleToCameras()) continue;
    if (!OnCameraLayers(camera, renderer->gameObject()->layer())) continue;
    float fade = 1.0f;
    if (inGroup.count(renderer)) {
      auto it = lodVisible.find(renderer);
      if (it == lodVisible.end()) continue;
      fade = it->second;
    }
    const std::shared_ptr<Mesh> mesh = renderer->DrawnMesh();
    if (!mesh || mesh->vertexCount() == 0) continue;
    Bounds bounds = renderer->bounds();
    if (OutsideFrustum(vp, bounds)) continue;
    const auto& materials = renderer->sharedMaterials();
    // A sub-mesh needs a material and a material needs a sub-mesh, so three sub-meshes with two
    // materials draw two.
    int subMeshes = std::min<int>(mesh->subMeshCount(), static_cast<int>(materials.size()));
    Matrix4x4 m = renderer->transform()->localToWorldMatrix();
    std::uint64_t pose = renderer->transform()->WorldVersion();
    // A chunked mesh draws the chunks in view, each a run of its one sub-mesh.
    const bool chunked = State().chunksAndBatches && !mesh->chunks().empty() && subMeshes == 1;
    // Chunk bounds are in mesh space, so the model matrix is folded in once instead of
    // transforming every chunk's box.
    const Matrix4x4 mvp = chunked ? vp * m : Matrix4x4::identity();
    // An unchunked mesh goes through the loop once with a null chunk, which leaves indexCount at
    // 0, meaning the whole sub-mesh.
    const std::size_t chunkCount = chunked ? mesh->chunks().size() : 1;
    for (std::size_t c = 0; c < chunkCount; ++c) {
      const Mesh::Chunk* chunk = chunked ? &mesh->chunks()[c] : nullptr;
      if (chunk && OutsideFrustum(mvp, chunk->bounds)) continue;
      for (int s = 0; s < subMeshes; ++s) {
        Material* material = materials[static_cast<std::size_t>(s)].get();
        if (!material) continue;
        DrawItem item;
        item.rendererId = renderer->GetInstanceID();
        item.objectName = renderer->gameObject()->name();
        item.mesh = mesh;
        item.subMesh = s;
        item.material = material;
        item.block = renderer->propertyBlock() ? &renderer->propertyBlock()->properties() : nullptr;
        item.localToWorld = m;
        item.transformVersion = pose;
        item.queue = material->renderQueue();
        item.lodFade = fade;
        item.boundsCenter = bounds.center;
        if (chunk) {
          item.indexStart = chunk->indexStart;
          item.indexCount = chunk->indexCount;
          // Sorting compares world positions, so the chunk's centre is moved out of mesh space.
          item.boundsCenter = m.MultiplyPoint3x4(chunk->bounds.center);
        }
        items.push_back(std::move(item));
      }
    }
  }
  // Runs before the queued draws are added, so only renderers' items are merged, and before the
  // sort, which puts the appended batches in their places.
  if (State().chunksAndBatches) BatchInstances(items);

  for (auto& q : State().queued) {
    if (q.onlyThatCamera && q.camera.get() != &camera) continue;
    if (!OnCameraLayers(camera, q.layer)) continue;
    // Bounds are optional: without them a queued draw is never culled, and it sorts as if it stood
    // at the world origin.
    if (q.bounds && OutsideFrustum(vp, *q.bounds)) continue;
    DrawItem item;
    item.objectName = q.mesh->name();
    item.mesh = q.mesh;
    item.subMesh = q.subMesh;
    item.material = q.material.get();
    item.block = q.properties ? &q.properties->properties() : nullptr;
    item.queue = q.material->renderQueue();
    item.instanced = true;
    // A view into the queue entry, not a copy.
    item.instances = q.matrices;
    item.indirectArgs = q.args.get();
    item.argsOffset = q.argsOffset;
    item.boundsCenter = q.bounds ? q.bounds->center : Vector3::zero();
    items.push_back(std::move(item));
  }

  // Opaque front to back (less overdraw), transparent back to front (correct blending).
  Vector3 eye = pass.cameraPosition;
  // Squared distance gives the same order as distance and saves the root.
  auto distance = [&](const DrawItem& d) { return (d.boundsCenter - eye).sqrMagnitude(); };
  // Queue decides first. Items at distances 3 and 7 are drawn 3, 7 in queue 2000 but 7, 3 in queue
  // 3000; ties keep their collected order.
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= TransparentQueue) return distance(a) > distance(b);
    return distance(a) < distance(b);
  });
  return items;
}

void RenderPipeline::RenderCamera(Camera& camera) {
  // Handlers may destroy the camera, so the reference is tested after the first event and again
  // before the second.
  Ref<Camera> alive(&camera);
  // Raised before the pass is built, so a handler's changes to the camera and the draws it queues
  // still count for this render.
  Camera::onPreRender().Raise(&camera);
  if (!alive) return;
  if (auto& target = camera.targetTexture(); target && !target->IsCreated()) target->Create();
  CameraPass pass = MakePass(camera);
  std::vector<DrawItem> items = CollectDraws(camera, pass);
  Graphics::device().RenderPass(pass, items);
  if (alive) Camera::onPostRender().Raise(&camera);
}

void RenderPipeline::Queue(QueuedDraw draw) { State().queued.push_back(std::move(draw)); }
void RenderPipeline::ClearQueued() { State().queued.clear(); }
std::size_t RenderPipeline::queuedCount() { return State().queued.size(); }

}  // namespace engine
