/*
 * Holds the current display set-up, the rendering scale and the host's safe area, and lets other
 * code read them or subscribe to changes. The two events and the resolution multiplier are static,
 * so callers reach them without the instance; the performance tier code writes the multiplier this
 * way whenever it applies a tier. Configs and the safe area are optionals that start empty, so a
 * reader has to test them before use.
 */
#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "src/shared/display/DisplayConfig.h"
#include "src/shared/display/Insets.h"
#include "src/shared/display/NativeArea.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::Shared {

// Decides which camera renders to which display and at what size, and announces set-up changes
// once they have settled. Polls the platform's display list every fifth frame.
class DisplayManager : public Singleton<DisplayManager> {
  TALVIK_TYPE("Talvik.Shared.DisplayManager")
 public:
  // These two sizes are mutable statics, unlike the constexpr values below, so code may change
  // them at run time.
  static inline int K73HDWidth = 1920;
  static inline int K73HDHeight = 1200;
  // Taken from DisplayProperties, so both classes share one threshold and cannot drift apart.
  static constexpr float CompactAspectRatioThreshold = DisplayProperties::CompactAspectRatioThreshold;
  static constexpr float TabletDiagonalLengthThreshold = 7.0f;
  static constexpr float TabletScalePercentage = 0.75f;
  static constexpr float K73SingleDisplayScalePercentage = 0.75f;
  static constexpr float K73DualPrimaryScalePercentage = 1.2f;
  // Largest height the external display renders at.
  static constexpr int ExternalDisplayMaxHeight = 1080;

  static float ResolutionMultiplier();
  static void SetResolutionMultiplier(float value);

  // Listeners get the config by reference, so one that needs it later should keep its own copy.
  static engine::Event<const DisplayConfig&>& OnDisplayConfigUpdated();
  static engine::Event<>& OnRenderingScaleChanged();

  // 1 in mirror mode, else the platform's display count.
  static int DisplayCount();
  static int GetDisplayCount() { return DisplayCount(); }
  static int GetEditorDisplayCount() { return 0; }

  // Scene data.
  bool _K73UseHdForSingleDisplay = false;

  // The current set-up (the DisplayConfig property).
  const std::optional<Talvik::Shared::DisplayConfig>& CurrentDisplayConfig() const { return _displayConfig; }
  float RenderingScale() const { return _renderingScale; }
  void SetRenderingScale(float scale);

  // None when the main camera does not exist.
  std::optional<Talvik::Shared::DisplayConfig> GetDisplayConfig() const;
  // Returns an optional, so callers must handle an index that yields no display.
  std::optional<DisplayProperties> GetDisplayProperties(int displayIndex) const;
  Insets GetPrimaryDisplayInsets() const;
  bool IsPrimaryDisplayOnTablet() const;
  void OnNativeSafeAreaChanged(const NativeArea& area);

  int ActiveDisplays() const { return _activeDisplays; }
  const std::optional<NativeArea>& NativeSafeArea() const { return _nativeSafeArea; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The config is taken by value, so the routine owns its copy and does not depend on the caller's
  // object staying alive.
  engine::Routine SettleDisplayConfig(Talvik::Shared::DisplayConfig config);
  void HandleConfigChange(const Talvik::Shared::DisplayConfig& config, bool notify);
  void SetupPrimaryDisplayMode();
  void SetupSecondaryDisplayMode(const Talvik::Shared::DisplayConfig& config);
  // Both size helpers return their result through the two reference parameters and, being const,
  // leave the manager's own fields alone.
  void GetPreferredInternalRenderingSize(int& width, int& height) const;
  void GetPreferredExternalRenderingSize(const Talvik::Shared::DisplayConfig& config, int& width, int& height) const;

  float _renderingScale = 1.0f;
  // Empty until a set-up has been stored, which is why the public getter hands out the optional
  // itself.
  std::optional<Talvik::Shared::DisplayConfig> _displayConfig;
  int _activeDisplays = 0;
  bool _displaySetupScheduled = false;
  std::optional<Talvik::Shared::DisplayConfig> _previousDisplayConfig;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Camera> _secondaryCamera;
  std::optional<NativeArea> _nativeSafeArea;
  engine::EventToken _safeAreaToken;
};

}  // namespace Talvik::Shared
