/*
 * Keeps cameras and displays in step with what is connected and tells listeners about changes.
 * Update polls on every fifth frame, and a difference starts SettleDisplayConfig, which waits for
 * the readings to stop changing before HandleConfigChange switches between one-display and
 * two-display mode. While _displaySetupScheduled is set, polling pauses. A new native safe area
 * goes through the same routine. Awake applies the first configuration directly and without
 * notifying, and it needs the cameras provider to exist by then.
 */
#include "src/shared/display/DisplayManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/display/NativeAreaPlugin.h"
#include "src/shared/display/Platform.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/ui/UITraits.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Shared {
namespace {
float& Multiplier() {
  static float value = 1.0f;
  return value;
}
std::string SizeText(int w, int h) { return std::to_string(w) + "X" + std::to_string(h); }
}  // namespace

float DisplayManager::ResolutionMultiplier() { return Multiplier(); }
void DisplayManager::SetResolutionMultiplier(float value) {
  if (Multiplier() != value) Multiplier() = value;
}

// The event is a function-local static, built on first use, so listeners can subscribe before a
// manager exists and stay subscribed when one is replaced.
engine::Event<const DisplayConfig&>& DisplayManager::OnDisplayConfigUpdated() {
  static engine::Event<const Talvik::Shared::DisplayConfig&> event;
  return event;
}
engine::Event<>& DisplayManager::OnRenderingScaleChanged() {
  static engine::Event<> event;
  return event;
}

// Mirroring counts as a single display even with a second one attached. As a result
// GetDisplayConfig reports no secondary display and index 1 has no properties, which keeps the
// manager in one-display mode.
int DisplayManager::DisplayCount() {
  return DisplaySettings::ExternalDisplayMirrorMode() ? 1 : engine::Display::count();
}

void DisplayManager::SetRenderingScale(float scale) {
  if (auto* camera = _mainCamera.get()) camera->allowDynamicResolution = true;
  float previous = _renderingScale;
  _renderingScale = scale;
  engine::Display::ResizeDynamicBuffers(scale, scale);
  // Raised after the scale is stored and the buffers are resized, so listeners find the new state.
  // Setting the same scale again resizes the buffers but raises nothing.
  if (previous != scale) OnRenderingScaleChanged().Raise();
}

// An empty result means the main camera is gone or was never found; callers then leave the
// displays alone.
std::optional<DisplayConfig> DisplayManager::GetDisplayConfig() const {
  if (!_mainCamera) return std::nullopt;
  Talvik::Shared::DisplayConfig config;
  config.HasSecondaryDisplay = DisplayCount() > 1;
  config.MirrorMode = DisplaySettings::ExternalDisplayMirrorMode();
  config.PrimaryDisplayProperties = GetDisplayProperties(0);
  config.SecondaryDisplayProperties = GetDisplayProperties(1);
  return config;
}

std::optional<DisplayProperties> DisplayManager::GetDisplayProperties(int displayIndex) const {
  int count = DisplayCount();
  // Index 0 passes whatever the count is, and a display that does not exist is caught by the null
  // check below.
  if (displayIndex > 0 && displayIndex >= count) return std::nullopt;
  engine::Display* display = engine::Display::Get(displayIndex);
  if (!display) return std::nullopt;
  // Mirrors the camera assignment made by the setup methods: with one display the main camera is
  // on it, with two the main camera is on display 1 and the secondary camera on display 0.
  engine::Camera* camera = (count <= 1 || displayIndex == 1) ? _mainCamera.get() : _secondaryCamera.get();
  return DisplayProperties(display->systemWidth, display->systemHeight, display->renderingWidth, display->renderingHeight,
                           camera, count > 1 && displayIndex == 1);
}

Insets DisplayManager::GetPrimaryDisplayInsets() const {
  Insets insets;
  // An area reported by the host takes precedence over the platform's safe rectangle and is marked
  // as native.
  if (_nativeSafeArea) {
    insets.Top = _nativeSafeArea->Top;
    insets.Bottom = _nativeSafeArea->Bottom;
    insets.Left = _nativeSafeArea->Left;
    insets.Right = _nativeSafeArea->Right;
    insets.IsNative = true;
    return insets;
  }
  engine::Rect safe = engine::Screen::safeArea();
  const engine::Display* primary = engine::Display::Get(0);
  float w = static_cast<float>(primary->systemWidth), h = static_cast<float>(primary->systemHeight);
  // The safe rectangle is measured from the bottom left, so the top inset is what remains above
  // it. On a 1080 x 2400 display with a safe area at y = 60 that is 2240 high, the bottom inset is
  // 60 and the top one 2400 - (2240 + 60) = 100. A rectangle reaching past the display gives 0
  // instead of a negative inset.
  insets.Left = std::max(0.0f, safe.x);
  insets.Right = std::max(0.0f, w - (safe.width + safe.x));
  insets.Top = std::max(0.0f, h - (safe.height + safe.y));
  insets.Bottom = std::max(0.0f, safe.y);
  return insets;
}

bool DisplayManager::IsPrimaryDisplayOnTablet() const {
  if (Platform::IsK73()) return false;
  const engine::Display* primary = engine::Display::Get(0);
  float dpi = engine::Screen::dpi();
  // Pixels divided by dots per inch give inches: 2560 x 1600 at 320 dpi is 8 x 5, a diagonal of
  // about 9.4, which is then held against the threshold.
  float h = static_cast<float>(primary->renderingHeight) / dpi, w = static_cast<float>(primary->renderingWidth) / dpi;
  return std::sqrt(h * h + w * w) > TabletDiagonalLengthThreshold;
}

void DisplayManager::OnNativeSafeAreaChanged(const NativeArea& area) {
  _nativeSafeArea = area;
  // Settled even when the displays are unchanged, so the new insets are announced.
  if (auto config = GetDisplayConfig()) StartCoroutine(SettleDisplayConfig(*config));
}

void DisplayManager::Awake() {
  Singleton<DisplayManager>::Awake();
  // A duplicate that did not become the singleton stops here, before it touches the cameras or
  // subscribes to anything.
  if (Instance() != this) return;
  Cameras* cameras = CamerasProvider::Instance();
  if (!cameras) {
    engine::Log::Error("Can't find cameras. Make sure to load it in PlatformComponents before the DisplayManager.");
    return;
  }
  _mainCamera = cameras->MainCamera();
  _secondaryCamera = cameras->SecondaryCamera();
  _displayConfig = GetDisplayConfig();
  // Passing false keeps the first setup silent. It still records the configuration as the previous
  // one, so the first poll does not take it for a change.
  if (_displayConfig) HandleConfigChange(*_displayConfig, false);
  // The subscription brings later changes, while the read below fetches the area the host knows
  // now.
  _safeAreaToken = UITraits::SafeAreaChanged().Add(this, [this](const NativeArea& area) { OnNativeSafeAreaChanged(area); });
  try {
    std::optional<std::string> json = NativeAreaPlugin::GetSafeArea();
    if (json && !json->empty()) _nativeSafeArea = NativeArea::FromJson(*json);
  } catch (const std::exception& e) {
    // The host's failure keeps the platform's safe rectangle in use.
    engine::Log::Warning(std::string("Failed to read the host's safe area: ") + e.what());
  }
}

void DisplayManager::OnDisable() {
  // Disabling stops the settle routines; a flag they left set would block polling for good.
  _displaySetupScheduled = false;
}

void DisplayManager::Update() {
  if (_displaySetupScheduled || engine::Time::frameCount() % 5 != 0) return;
  auto config = GetDisplayConfig();
  if (config && config != _previousDisplayConfig) StartCoroutine(SettleDisplayConfig(*config));
}

void DisplayManager::OnDestroy() {
  // The handler captures this, so it has to be removed before the object goes away.
  UITraits::SafeAreaChanged().Remove(_safeAreaToken);
  Singleton<DisplayManager>::OnDestroy();
}

// Waits for a stable configuration, then applies it and notifies. The parameter is taken by value
// because the routine outlives the caller's local; a reference would dangle after the first wait.
engine::Routine DisplayManager::SettleDisplayConfig(Talvik::Shared::DisplayConfig config) {
  _displaySetupScheduled = true;
  co_await engine::NextFrame();
  std::optional<Talvik::Shared::DisplayConfig> candidate = config;
  std::optional<Talvik::Shared::DisplayConfig> last = candidate;
  co_await engine::NextFrame();
  while (true) {
    candidate = GetDisplayConfig();
    // A reading that differs from the last one becomes the new reference and costs another frame.
    // If A was passed in and B is read, B must be read again on the next frame before it can be
    // applied, so a display that is still changing does not cause repeated setups.
    if (candidate != last) {
      last = candidate;
      co_await engine::NextFrame();
      continue;
    }
    co_await engine::NextFrame();
    break;
  }
  // The cameras went away meanwhile: nothing to apply, and polling must go on.
  if (!candidate) {
    _displaySetupScheduled = false;
    co_return;
  }
  HandleConfigChange(*candidate, true);
}

// Runs a setup when the number of displays in use has to change: from two to one, to two from
// another state, or to one at the first call. In other cases it just refreshes the stored
// configuration and, if asked, notifies.
void DisplayManager::HandleConfigChange(const Talvik::Shared::DisplayConfig& config, bool notify) {
  ShaderGlobalsUtil::SetK73MipBiasEnabled(false);
  if (_activeDisplays == 2) {
    if (!config.HasSecondaryDisplay) {
      engine::Log::Info("Secondary display disconnected. Deactivating secondary display.");
      _displaySetupScheduled = true;
      SetupPrimaryDisplayMode();
    }
  } else if (config.HasSecondaryDisplay) {
    if (_activeDisplays == 1)
      engine::Log::Info("Secondary display connected and only primary display is active. Activating secondary display.");
    _displaySetupScheduled = true;
    SetupSecondaryDisplayMode(config);
  } else if (_activeDisplays != 1) {
    _displaySetupScheduled = true;
    SetupPrimaryDisplayMode();
  }
  // Read back after the setup, which may have changed cameras and rendering sizes. This reading,
  // and not the argument, is announced and becomes the baseline for polling, so the manager's own
  // changes do not look like new ones.
  _displayConfig = GetDisplayConfig();
  _displaySetupScheduled = false;
  if (notify && _displayConfig) OnDisplayConfigUpdated().Raise(*_displayConfig);
  _previousDisplayConfig = _displayConfig;
}

// Brings the main camera back to display 0 and switches the secondary camera off. The display
// itself is activated with an explicit size on K73 alone.
void DisplayManager::SetupPrimaryDisplayMode() {
  _activeDisplays = 1;
  if (auto* main = _mainCamera.get()) main->targetDisplay = 0;
  if (Platform::IsK73()) {
    int w = 0, h = 0;
    GetPreferredInternalRenderingSize(w, h);
    engine::Log::Info("SetupPrimaryDisplayMode. primaryResolution = " + SizeText(w, h));
    engine::Display::Get(0)->Activate(w, h);
  }
  if (auto* main = _mainCamera.get()) main->SetEnabled(true);
  if (auto* secondary = _secondaryCamera.get()) secondary->SetEnabled(false);
}

void DisplayManager::GetPreferredInternalRenderingSize(int& width, int& height) const {
  // In this case the call does more than fill in the sizes: it also turns the mip bias on.
  if (Platform::IsK73() && _K73UseHdForSingleDisplay) {
    ShaderGlobalsUtil::SetK73MipBiasEnabled(true);
    width = K73HDWidth;
    height = K73HDHeight;
    return;
  }
  width = 0;
  height = 0;
}

// The cameras trade places: the main one moves to the external display and the secondary one takes
// over display 0. The external size is worked out from the configuration passed in.
void DisplayManager::SetupSecondaryDisplayMode(const Talvik::Shared::DisplayConfig& config) {
  _activeDisplays = 2;
  if (auto* main = _mainCamera.get()) {
    main->targetDisplay = 1;
    main->SetEnabled(true);
  }
  if (auto* secondary = _secondaryCamera.get()) {
    secondary->targetDisplay = 0;
    secondary->SetEnabled(true);
  }
  int w = 0, h = 0;
  GetPreferredExternalRenderingSize(config, w, h);
  engine::Log::Info("Secondary display resolution: " + SizeText(w, h));
  if (engine::Display* external = engine::Display::Get(1)) {
    external->Activate(w, h);
    // Has to come before the canvas size below, which is read back from the display's rendering
    // size.
    external->SetRenderingResolution(w, h);
    // Canvases on the external display lay out for the size it renders at.
    engine::Canvas::SetDisplaySize(1, engine::Vector2(static_cast<float>(external->renderingWidth),
                                                      static_cast<float>(external->renderingHeight)));
  }
  if (Platform::IsK73()) {
    engine::Log::Info("SetupSecondaryDisplayMode. primaryResolution = 0X0");
    engine::Display* primary = engine::Display::Get(0);
    primary->Activate(0, 0);
    primary->SetRenderingResolution(0, 0);
  }
}

void DisplayManager::GetPreferredExternalRenderingSize(const Talvik::Shared::DisplayConfig& config, int& width,
                                                       int& height) const {
  const auto& secondary = config.SecondaryDisplayProperties;
  // Missing properties count as 0 x 0, and that stays the result unless a valid size was
  // requested.
  int systemWidth = secondary ? secondary->DisplayWidth : 0, systemHeight = secondary ? secondary->DisplayHeight : 0;
  int w = systemWidth, h = systemHeight;
  const ScreenSize& requested = DisplaySettings::RequestedExternalDisplayScreenSize();
  // A requested width of 0 or less means no request, and the display's own size is used without a
  // warning.
  if (requested.width > 0) {
    if (requested.height > 0) {
      engine::Log::Info("Using requested external display screen size: " + requested.ToString());
      w = requested.width;
      h = requested.height;
    } else {
      // No aspect ratio can come from a height of 0 or less: keep the display's own size.
      engine::Log::Warning("Ignoring requested external display screen size with no height: " + requested.ToString());
    }
  }
  // Taken before the height is limited, so the width can be scaled to match; the test avoids
  // dividing by a height of 0.
  float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0.0f;
  if (h > ExternalDisplayMaxHeight) {
    h = ExternalDisplayMaxHeight;
    // For example 5120 x 2560 has an aspect of 2, so above the limit the width becomes twice the
    // maximum height. Fractions are cut off, and a height within the limit leaves both values
    // alone.
    w = static_cast<int>(aspect * static_cast<float>(ExternalDisplayMaxHeight));
  }
  engine::Log::Info("External display aspect ratio: " + NumberText::Float(aspect) + ", systemWidth: " +
                    std::to_string(systemWidth) + ", systemHeight: " + std::to_string(systemHeight) +
                    ", calculated width: " + std::to_string(w) + ", height: " + std::to_string(h));
  width = w;
  height = h;
}

}  // namespace Talvik::Shared
