#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace Talvik::Shared {

enum class PerformanceTier { Unknown = 0, Low = 1, Medium = 2, High = 3, K73 = 4 };
enum class MemoryBudget { Low = 0, Medium = 1, High = 2 };

class PerformanceTierSettings {
 public:
  int targetFrameRate = 60;
  float resolutionMultiplier = 1.0f;
  float LODBias = 1.2f;
  bool anisotropicFiltering = false;

  PerformanceTierSettings(int fps, float res, float lod, bool aniso)
      : targetFrameRate(fps), resolutionMultiplier(res), LODBias(lod), anisotropicFiltering(aniso) {}
};

// The graphics budget chosen once at start-up.
class PerformanceTierUtil {
 public:
  static constexpr int MediumBudgetMemoryFloor = 4096;
  static constexpr int HighBudgetMemoryFloor = 4097;
  static constexpr std::array<int, 4> AndroidOSVersionMin{0, 1, 30, 33};
  static constexpr std::array<int, 4> AndroidSystemMemoryMin{0, 1, 5, 10};
  static constexpr std::array<int, 4> AndroidSystemCPUMin{0, 1, 4, 8};
  static constexpr std::array<int, 4> AndroidSystemClockMin{0, 0, 0, 0};

  // The argument is not used: the device decides.
  static void SetDevicePerformanceTier(PerformanceTier debugTier);
  static PerformanceTier ActivePerformanceTier();
  // Stores the tier and applies its settings.
  static void SetActivePerformanceTier(PerformanceTier tier);
  static const PerformanceTierSettings& ActivePerformanceSettings();
  static Talvik::Shared::MemoryBudget MemoryBudget();
  static void SetMemoryBudget(Talvik::Shared::MemoryBudget budget);
  static void InitializeMemoryBudget();
  static PerformanceTier GetAndroidPerformanceTier();
  static void DeveloperIteratePerformanceTier();
  static PerformanceTier GetIOSPerformanceTier();
  static PerformanceTier GetIOSPerformanceTier(std::string_view deviceIdentifier);
  // Tiers Unknown to High only; any other tier is no member.
  static bool CheckForTierMembership(PerformanceTier tier, int osVersion, int memorySize, int cpuNumber, int clockSpeed);
  static int GetAndroidVersion();
  static int GetAndroidVersion(std::string_view operatingSystem);
  static int GetAndroidMemory();
  static int GetAndroidCPUCount();
  static int GetAndroidClockSpeed();

  // Back to the state before start-up (tests).
  static void Reset();
};

// Runs the tier choice when the first scene starts.
class GraphicsSettingsInitializer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.GraphicsSettingsInitializer")
 public:
  static constexpr float LODCrossfadeAnimationDuration = 0.3f;
  PerformanceTier DebugEditorTier = PerformanceTier::High;

 protected:
  void Awake() override;
};

class SetTargetFrameRate : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.SetTargetFrameRate")
 public:
  int _targetFrameRate = 60;

 protected:
  void Awake() override;
};

// Matches height on the launch monitor's screen, width and height evenly elsewhere.
class AdjustCanvasScalarForK73 : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.AdjustCanvasScalarForK73")
 public:
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  float _defaultMatchValue = 0.5f;
  float _k73MatchValue = 1.0f;

 protected:
  void Awake() override;
};

}  // namespace Talvik::Shared
