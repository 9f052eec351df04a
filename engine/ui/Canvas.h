#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// A screen-space overlay canvas: its rect covers its display at 1/scaleFactor units per pixel,
// so world units below it are screen pixels. Only root canvases size themselves.
class Canvas : public Behaviour {
  TALVIK_TYPE("UnityEngine.Canvas")
  TALVIK_REGISTERED(Canvas)
 public:
  int targetDisplay = 0;
  int sortingOrder = 0;

  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float k);
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;
  // Pixels of the display it draws on.
  Vector2 renderingDisplaySize() const;

  // Sizes of displays other than the main screen (display 0 follows the Screen).
  static void SetDisplaySize(int display, Vector2 size);
  static void ClearDisplaySizes();

  // Scalers, root rects, layout groups and graphic meshes brought up to date now; the frame
  // loop does the same in its UI layout phase.
  static void ForceUpdateCanvases();
  static void InstallFrameHook();
  // Before drawing: ForceUpdateCanvases, unless the running frame's UI layout phase did it.
  static void UpdateCanvasesForDrawing();

  // Root rect to the display size and scale, centred on the display.
  void UpdateRootRect();

 protected:
  void Awake() override;

 private:
  float _scaleFactor = 1;
};

// Fades and switches hit testing for everything under it.
class CanvasGroup : public Behaviour {
  TALVIK_TYPE("UnityEngine.CanvasGroup")
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Products and conjunctions over the enabled groups of the object and its ancestors.
  static float EffectiveAlpha(const GameObject* object);
  static bool BlocksRaycasts(const GameObject* object);
  static bool Interactable(const GameObject* object);

 private:
  float _alpha = 1;
};

// Sizes a root canvas for the screen: a constant scale, or a reference resolution scaled by
// k = 2^(lerp(log2(w / rw), log2(h / rh), match)).
class CanvasScaler : public Behaviour {
  TALVIK_TYPE("UnityEngine.UI.CanvasScaler")
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
  void Handle();
};

}  // namespace engine
