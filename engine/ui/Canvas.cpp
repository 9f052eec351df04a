/*
 * Keeps root canvases matched to their displays and runs the UI update. ForceUpdateCanvases works
 * in a fixed order: scalers set the scale factor, root rects take the display size divided by it,
 * dirty layout groups arrange children inside those rects, depths are numbered, and meshes come
 * last because they read the final rects. The pass runs from the UI layout hook or on demand
 * before drawing, and a stored frame number tells whether drawing can skip it. Canvas group
 * queries walk from an object up through its ancestors.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::map<int, Vector2>& DisplaySizes() {
  static std::map<int, Vector2> sizes;
  return sizes;
}

// Numbers graphics in pre-order, so a parent gets a lower depth than its children and earlier
// siblings lower than later ones. The count runs on through nested canvases. An inactive object
// ends the walk for its whole subtree, whose graphics keep their old depths.
void AssignDepths(GameObject& go, int& next) {
  if (!go.activeSelf()) return;
  for (const auto& c : go.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->depth = next++;
  for (const auto& child : go.Children()) AssignDepths(*child, next);
}

}  // namespace

void Canvas::Awake() {
  if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
  InstallFrameHook();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::SetScaleFactor(float k) {
  // Zero, negative and non-finite factors are refused because UpdateRootRect divides by this
  // value. An equal factor returns early, so a scaler running every frame doesn't dirty every
  // text.
  if (!std::isfinite(k) || !(k > 0) || k == _scaleFactor) return;
  _scaleFactor = k;
  // Text rasterises at its canvas's scale; the change is rare, so every text lays out again.
  for (Graphic* g : Registry<Graphic>::Enabled())
    if (dynamic_cast<Text*>(g)) g->SetVerticesDirty();
}

bool Canvas::isRootCanvas() const {
  GameObject* parent = gameObject()->Parent();
  // The search starts at the parent, so the canvas can't find itself.
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Vector2 Canvas::renderingDisplaySize() const {
  if (targetDisplay != 0) {
    auto it = DisplaySizes().find(targetDisplay);
    // A display with no recorded size falls through to the main screen's size.
    if (it != DisplaySizes().end()) return it->second;
  }
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::SetDisplaySize(int display, Vector2 size) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0 && size.y >= 0) DisplaySizes()[display] = size;
}
void Canvas::ClearDisplaySizes() { DisplaySizes().clear(); }

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const Vector2 display = renderingDisplaySize();
  const float k = _scaleFactor;
  if (rt->anchorMin() != Vector2(0, 0)) rt->SetAnchorMin(Vector2(0, 0));
  if (rt->anchorMax() != Vector2(0, 0)) rt->SetAnchorMax(Vector2(0, 0));
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  // At factor 2, a 1920x1080 display gives a 960x540 rect, which the local scale of 2 brings back
  // to 1920x1080 pixels, centred at (960, 540). Every value here is compared first, so a canvas
  // already in place is not written to.
  if (rt->sizeDelta() != display / k) rt->SetSizeDelta(display / k);
  if (!(rt->localScale() == Vector3(k, k, 1))) rt->SetLocalScale(Vector3(k, k, 1));
  const Vector3 centre(display.x / 2, display.y / 2, 0);
  if (rt->anchoredPosition() != Vector2(centre.x, centre.y)) rt->SetAnchoredPosition(Vector2(centre.x, centre.y));
}

void Canvas::ForceUpdateCanvases() {
  // A copy, so both passes see the same canvases whatever happens to the registry during scaling
  // and layout.
  std::vector<Canvas*> canvases(Registry<Canvas>::Enabled().begin(), Registry<Canvas>::Enabled().end());
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    // Must come before UpdateRootRect, which reads the scale factor set here.
    if (auto* scaler = c->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    c->UpdateRootRect();
  }
  LayoutRebuilder::RebuildDirty();
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    int next = 0;
    AssignDepths(*c->gameObject(), next);
  }
  std::vector<Graphic*> graphics(Registry<Graphic>::Enabled().begin(), Registry<Graphic>::Enabled().end());
  // Called for its side effect: it rebuilds only if the graphic is dirty or its rect has changed.
  for (Graphic* g : graphics) g->mesh();
}

namespace {
int& LaidOutFrame() {
  // Starts at -1 so that no frame counted from zero passes for laid out before the hook has run.
  static int frame = -1;
  return frame;
}
}  // namespace

void Canvas::InstallFrameHook() {
  static int hook = 0;
  // Every canvas calls this from Awake; the kept id makes later calls do nothing.
  if (!hook)
    hook = Runtime::AddPhaseHook(Runtime::Phase::UILayout, [] {
      ForceUpdateCanvases();
      LaidOutFrame() = Time::frameCount();
    });
}

void Canvas::UpdateCanvasesForDrawing() {
  // Outside a running frame the counter can't show whether something changed after the layout
  // phase, so the full pass runs.
  if (Runtime::InFrame() && LaidOutFrame() == Time::frameCount()) return;
  ForceUpdateCanvases();
}

// CanvasGroup

void CanvasGroup::SetAlpha(float a) { _alpha = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : _alpha; }

namespace {
// Visits enabled groups nearest first. The walk ends when the visitor returns false or after a
// group that ignores its parents; that group itself still counts.
template <class F>
void ForGroups(const GameObject* object, F&& visit) {
  for (const GameObject* go = object; go; go = go->Parent()) {
    for (const auto& c : go->Components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!visit(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  ForGroups(object, [&](const CanvasGroup& g) {
    // Alphas multiply, so a 0.5 group inside another 0.5 group gives 0.25. With no groups the
    // result stays 1.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
  bool blocks = true;
  // The assigned value is also the visitor's result, so the first group that doesn't block ends
  // the walk and decides the answer.
  ForGroups(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::Interactable(const GameObject* object) {
  bool interactable = true;
  ForGroups(object, [&](const CanvasGroup& g) { return interactable = g.interactable; });
  return interactable;
}

// CanvasScaler

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  // Written as negated comparisons so that NaN also lands here, before the divisions and
  // logarithms.
  if (!(screen.x > 0) || !(screen.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 1;
  const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  const float t = Mathf::Clamp01(match);
  // For a 1600x600 screen and an 800x600 reference the logs are 1 and 0: match 0 gives 2, match 1
  // gives 1, and match 0.5 gives 2^0.5, about 1.41.
  return std::pow(2.0f, logW + (logH - logW) * t);
}

void CanvasScaler::Handle() {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  canvas->SetScaleFactor(uiScaleMode == ScaleMode::ConstantPixelSize
                             ? scaleFactor
                             : ScaleFor(canvas->renderingDisplaySize(), referenceResolution, matchWidthOrHeight));
}

}  // namespace engine
