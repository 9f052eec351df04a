#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/display/Insets.h"

namespace Talvik::Shared {

class CanvasDisplayConfigResponder;

// Keeps a canvas's content clear of notches and system bars: shrinks the safe-zone panel by
// the primary display's insets, in canvas units.
class AdjustUIForSafeZone : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.AdjustUIForSafeZone")
 public:
  // Scene data.
  bool _showSafeZoneBox = false;
  engine::Ref<engine::RectTransform> _safeZonePanelTransform;
  engine::Ref<engine::Image> _safeZoneBoundsImage;
  bool _updateSafeZoneManually = false;

  engine::Event<> OnSafeZoneUpdated;

  // For an owner that drives updates itself; the config is not used.
  void DisplayConfigUpdatedExternal(const DisplayConfig& config);
  engine::Routine WaitToAdjustSafeZone();

  const Insets& SafeZoneInsets() const { return _safeZoneInsets; }
  float ReferenceToActualResolutionRatio() const { return _referenceToActualResolutionRatio; }
  bool OnPrimaryDisplay() const { return _onPrimaryDisplay; }
  // Display pixels per canvas unit for a display of w x h pixels: the scaler's own scale
  // there, so the insets in canvas units cover the inset pixels at every match value.
  static float ResolutionRatio(const engine::CanvasScaler& scaler, float w, float h);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Adjust();

  Insets _safeZoneInsets;
  std::optional<DisplayProperties> _displayProperties;
  engine::Ref<CanvasDisplayConfigResponder> _canvasDisplayConfigResponder;
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  float _referenceToActualResolutionRatio = 1;
  bool _onPrimaryDisplay = true;
  engine::EventToken _token;
};

}  // namespace Talvik::Shared
