/*
 * Counts a fade from 0 to 1 over fadeDuration while the shader does the drawing: StartFade stamps
 * the start time, and Update calls OnFinished when the count is full.
 */
#include "src/ballflight/effects/PoolDecalFadeout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Talvik::Features::Effects {

void PoolDecalFadeout::Awake() {
  if (!rend) rend = GetComponentInChildren<engine::Renderer>(true);
}

void PoolDecalFadeout::OnEnable() {
  fading = false;
  t = 0.0f;
}

void PoolDecalFadeout::StartFade() {
  auto* r = rend.get();
  if (!r) return;
  t = 0.0f;
  fading = true;
  // Reads the present block first, so that the colours and tiling set at spawn survive when it is
  // written back.
  r->GetPropertyBlock(mpb);
  mpb.SetFloat("_StartTime", engine::Time::time());
  mpb.SetFloat("_FadeOutSwitch", 0.0f);
  r->SetPropertyBlock(mpb);
}

void PoolDecalFadeout::CancelFade() {
  fading = false;
  t = 0.0f;
  OnFinished = nullptr;
}

void PoolDecalFadeout::Update() {
  if (!fading) return;
  t += engine::Time::deltaTime() / fadeDuration;
  if (t >= 1.0f) {
    fading = false;
    if (OnFinished) {
      auto finished = OnFinished;  // the callback may replace itself
      finished(this);
    }
  }
}

}  // namespace Talvik::Features::Effects
