/*
 * Collects world-space lines in one process-wide list and draws them together each frame. The
 * first accepted DrawLine installs a pre-render hook, which drops expired lines, packs the rest
 * into one reused mesh and queues a single draw. A line leaves the list only when it has been
 * drawn and its time has passed, or through ClearLines.
 */
#include "engine/render/Debug.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {

struct DebugState {
  std::vector<Debug::Line> lines;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Zero means the hook is not installed yet; DrawLine tests this so that it is added once.
  int hook = 0;
};

DebugState& State() {
  static DebugState* state = new DebugState();  // outlives static destruction
  return *state;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void DropExpired() {
  auto& lines = State().lines;
  const float now = Time::time();
  // The comparison is strict: a zero-duration line made at time 10 expires at 10, survives the
  // frame at 10 and goes at 10.02. While game time stands still it stays. remove_if keeps the
  // order, oldest first.
  lines.erase(std::remove_if(lines.begin(), lines.end(), [now](const Debug::Line& l) { return l.drawn && l.expires < now; }),
              lines.end());
}

// Before the cameras render: forget what has expired, queue the rest as one draw.
void QueueLines() {
  DebugState& s = State();
  DropExpired();
  if (s.lines.empty()) return;
  if (!s.mesh) {
    s.mesh = std::make_shared<Mesh>("DebugLines");
    // Each line takes two vertices, so 16-bit indices would run out at 32768 lines.
    s.mesh->SetIndexFormat(IndexFormat::UInt32);
    s.material = std::make_shared<Material>("Hidden/DebugLines");
    s.material->SetRenderQueue(3000);  // after the opaque ground, so it does not overdraw lines
  }
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<int> indices;
  vertices.reserve(s.lines.size() * 2);
  colors.reserve(s.lines.size() * 2);
  indices.reserve(s.lines.size() * 2);
  for (auto& l : s.lines) {
    l.drawn = true;
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back(l.start);
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back(l.end);
    // One colour per vertex, so the arrays stay the same length; the third line uses vertices 4
    // and 5.
    colors.push_back(l.color);
    colors.push_back(l.color);
  }
  s.mesh->Clear();
  s.mesh->SetVertices(std::move(vertices));
  s.mesh->SetColors(std::move(colors));
  s.mesh->SetIndices(indices, MeshTopology::Lines, 0);
  RenderPipeline::QueuedDraw draw;
  draw.mesh = s.mesh;
  draw.material = s.material;
  // The vertices are already in world space.
  draw.matrices = {Matrix4x4::identity()};
  RenderPipeline::Queue(std::move(draw));
}

}  // namespace

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  // One NaN or infinite coordinate silently drops the whole line, keeping it out of the mesh all
  // lines share.
  if (!Finite(start) || !Finite(end)) return;
  DebugState& s = State();
  // After LateUpdate, where developer code draws, and before the render phase.
  if (!s.hook) s.hook = Runtime::AddPhaseHook(Runtime::Phase::PreRender, [] { QueueLines(); }, 1000);
  // Negative, infinite and NaN durations all count as 0, so infinity does not mean forever.
  const float keep = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  s.lines.push_back({start, end, color, Time::time() + keep, false});
}

void Debug::DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration) {
  DrawLine(start, start + dir, color, duration);
}

// Returns the live list, which later calls change; copy it to keep a snapshot.
const std::vector<Debug::Line>& Debug::lines() {
  DropExpired();
  return State().lines;
}

void Debug::ClearLines() { State().lines.clear(); }

}  // namespace engine
