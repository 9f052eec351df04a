/*
 * Drives the output camera from the virtual camera that wins PickLive. Awake installs one frame
 * hook that serves all enabled brains and calls ManualUpdate on them. That handles a change of
 * live camera, steps the virtual cameras, then has Apply write the live or blended state to the
 * camera. Apply also stores that state, which the next blend starts from.
 */
#include "engine/camrig/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kBlendEndTolerance = 1e-5f;  // seconds

void InstallRigHook() {
  static int hook = 0;
  if (hook) return;
  hook = Runtime::AddPhaseHook(Runtime::Phase::CameraRig, [] {
    // Copied as Refs, since an update may add or remove brains; one that is gone is skipped.
    std::vector<Ref<CameraBrain>> brains(Registry<CameraBrain>::Enabled().begin(),
                                         Registry<CameraBrain>::Enabled().end());
    for (auto& brain : brains)
      if (CameraBrain* b = brain.get()) b->ManualUpdate(Time::deltaTime());
  });
}

}  // namespace

float BlendDefinition::Weight(float elapsed) const {
  if (style == Style::Cut || !(time > 0)) return 1.0f;
  const float t = Mathf::Clamp01(elapsed / time);
  // A quarter of the way in, Linear gives 0.25 and EaseInOut 0.0625 * 2.5 = 0.156.
  return style == Style::Linear ? t : t * t * (3.0f - 2.0f * t);
}

Event<const CameraActivation&>& CameraBrain::CameraActivated() {
  static Event<const CameraActivation&> event;
  return event;
}

void CameraBrain::Awake() {
  _camera = GetComponent<Camera>();
  InstallRigHook();
}

float CameraBrain::ActiveBlendWeight() const { return _blending ? defaultBlend.Weight(_blendElapsed) : 1.0f; }

VirtualCamera* CameraBrain::PickLive() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Registry<VirtualCamera>::Enabled()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp()))
      best = v;
  }
  return best;
}

void CameraBrain::ManualUpdate(float dt) {
  // Negated so that NaN counts as zero too.
  if (!(dt >= 0)) dt = 0;
  const float aspect = _camera ? _camera->aspect() : 16.0f / 9.0f;
  VirtualCamera* live = PickLive();
  if (live != _live.get()) {
    CameraActivation activation;
    activation.incoming = live;
    activation.outgoing = _live.get();
    // Weight(0) is 1 just for the Cut style or a time that is not above zero.
    activation.isCut = !activation.outgoing || defaultBlend.Weight(0) >= 1.0f || !_hasOutput;
    _live = live;
    _blending = live && !activation.isCut;
    _blendElapsed = 0;
    // The last output, even in mid-blend, so an interrupted blend carries on without a jump.
    _from = _output;
    if (live && activation.isCut) live->ForceSnap(aspect);
    if (live) CameraActivated().Raise(activation);
  }
  // Every camera steps, so a camera blended to later has followed its targets meanwhile.
  std::vector<Ref<VirtualCamera>> cameras(Registry<VirtualCamera>::Enabled().begin(),
                                          Registry<VirtualCamera>::Enabled().end());
  for (auto& ref : cameras)
    if (VirtualCamera* v = ref.get(); v && v->isActiveAndEnabled()) v->UpdateCameraState(dt, aspect);
  // Read again, as a listener or a camera step may have removed the live camera.
  VirtualCamera* current = _live.get();
  if (!current) {
    _blending = false;
    return;
  }
  if (_blending) {
    // The frame that starts a blend already counts its own dt.
    _blendElapsed += dt;
    // Frame times summed in floats fall a hair short of the duration.
    if (_blendElapsed + kBlendEndTolerance >= defaultBlend.time) _blending = false;
  }
  Apply(_blending ? CameraState::Lerp(_from, current->State(), defaultBlend.Weight(_blendElapsed)) : current->State());
}

void CameraBrain::Apply(const CameraState& state) {
  _output = state;
  _hasOutput = true;
  Camera* camera = _camera.get();
  if (!camera) return;
  camera->transform()->SetPositionAndRotation(state.position, state.rotation);
  camera->fieldOfView = state.fieldOfView;
  camera->nearClipPlane = state.nearClipPlane;
  camera->farClipPlane = state.farClipPlane;
}

}  // namespace engine
