/*
 * Holds the state of one trail and writes it to the trail's material. The setters for target
 * opacity and highlight only store a target and a speed; Update then moves the current values
 * there frame by frame, while the other setters write at once. Without a material the writes are
 * skipped, though the opacity and width values are still stored.
 */
#include "src/views/trails/ShotTrailBase.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace Talvik::Features::ShotTrails {
namespace {

const int OpacityId = engine::Shader::PropertyToID("_Opacity");
const int WidthBoostId = engine::Shader::PropertyToID("_WidthBoost");
const int TimelineMaskId = engine::Shader::PropertyToID("_TimelineMask");
const int MainColorId = engine::Shader::PropertyToID("_MainColor");

// One animation step: towards the target by at most speed times the frame time.
float Step(float current, float target, float speed) {
  return engine::Mathf::MoveTowards(current, target, speed * engine::Time::deltaTime());
}

}  // namespace

void ShotTrailBase::SetOpacity(float opacity) {
  _currentMaterialOpacity = opacity;
  if (engine::Material* material = _material.get()) {
    material->SetFloat(OpacityId, opacity);
    // The queue is 3120 only when the opacity is about 1; at 0.99 it is already 3100.
    material->SetRenderQueue(engine::Mathf::Approximately(opacity, _maxOpacity) ? FullyOpaqueRenderQueue
                                                                                 : TransparentRenderQueue);
  }
}

void ShotTrailBase::SetTargetOpacity(float opacity, float fadeSpeedMult) {
  _targetOpacity = opacity;
  // The speed grows with the distance to cover, so a fade takes 1 / (4 * fadeSpeedMult) seconds
  // wherever it starts: from 1 to 0.2 with a multiplier of 1 it is 0.8 * 4 = 3.2 per second, a
  // quarter second.
  _opacityAnimSpeed = std::abs(_currentMaterialOpacity - opacity) * _globalAnimTimeScale * fadeSpeedMult;
  _isOpacityAnimating = true;
}

void ShotTrailBase::SetHighlighted(bool status) {
  _targetWidthBoost = status ? _maxWidthBoost : _minWidthBoost;
  _widthBoostAnimSpeed = std::abs(_currentMaterialWidthBoost - _targetWidthBoost) * _globalAnimTimeScale;
  _isWidthBoostAnimating = true;
}

void ShotTrailBase::SetPercentage(float percentage) {
  if (engine::Material* material = _material.get())
    material->SetFloat(TimelineMaskId, engine::Mathf::Clamp01(percentage));
}

void ShotTrailBase::SetColor(engine::Color color) {
  if (engine::Material* material = _material.get())
    material->SetVector(MainColorId, engine::Vector4(color.r, color.g, color.b, color.a));
}

// Call it after CreateMesh: before that there is no renderer or material to write to.
void ShotTrailBase::Initialize(int clubID) {
  if (engine::Behaviour* renderer = _renderer.get()) renderer->SetEnabled(true);
  _clubTypeId = clubID;
  SetPercentage(0);
  SetOpacity(1);
}

void ShotTrailBase::Update() {
  if (_isOpacityAnimating) {
    const float opacity = Step(_currentMaterialOpacity, _targetOpacity, _opacityAnimSpeed);
    // A trail faded to 0 stops being drawn, and a later fade-in turns the renderer on again at its
    // first step above 0.
    if (engine::Behaviour* renderer = _renderer.get()) renderer->SetEnabled(opacity > 0);
    if (engine::Mathf::Approximately(opacity, _targetOpacity)) _isOpacityAnimating = false;
    SetOpacity(opacity);
  }
  if (_isWidthBoostAnimating) {
    _currentMaterialWidthBoost = Step(_currentMaterialWidthBoost, _targetWidthBoost, _widthBoostAnimSpeed);
    if (engine::Material* material = _material.get()) material->SetFloat(WidthBoostId, _currentMaterialWidthBoost);
    if (engine::Mathf::Approximately(_currentMaterialWidthBoost, _targetWidthBoost)) _isWidthBoostAnimating = false;
  }
}

}  // namespace Talvik::Features::ShotTrails
