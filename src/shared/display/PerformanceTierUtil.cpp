/*
 * Chooses a performance tier and memory budget for the device and pushes the tier's settings into
 * the engine. GraphicsSettingsInitializer starts this at Awake: the budget is set from system
 * memory, the tier is stored, and Apply writes the matching preset to global engine values and to
 * DisplayManager. Tier and budget live in one shared state, so a later tier change goes through
 * the same Apply step. The iOS and Android query functions only return answers and do not change
 * that state. Two small components at the end set the frame rate and the canvas match value.
 */
#include "src/shared/display/PerformanceTierUtil.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/SystemInfo.h"
#include "engine/render/LODGroup.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/Platform.h"

namespace Talvik::Shared {
namespace {

// Identifiers are matched as whole strings, since the number before the comma does not settle the
// tier: "iPhone14,7" is here while "iPhone14,2" is mid-range.
constexpr std::string_view kIOSHighEnd[] = {
    "iPhone14,7", "iPhone14,8", "iPhone15,2", "iPhone15,3", "iPhone15,4", "iPhone15,5", "iPhone16,1",
    "iPhone16,2", "iPhone17,1", "iPhone17,2", "iPhone17,3", "iPhone17,4", "iPhone17,5", "iPhone18,1",
    "iPhone18,2", "iPhone18,3", "iPhone18,4", "iPad15,3",   "iPad15,4",   "iPad15,5",   "iPad15,6",
    "iPad15,7",   "iPad15,8",   "iPad16,1",   "iPad16,2",   "iPad16,3",   "iPad16,4",   "iPad16,5",
    "iPad16,6",   "iPad17,1",   "iPad17,2",   "iPad17,3",   "iPad17,4"};
constexpr std::string_view kIOSMidRange[] = {
    "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4", "iPhone14,2", "iPhone14,3",
    "iPhone14,4", "iPhone14,5", "iPhone14,6", "iPad14,3",   "iPad14,4",   "iPad14,5",
    "iPad14,6",   "iPad14,8",   "iPad14,9",   "iPad14,10",  "iPad14,11"};
constexpr std::string_view kIOSLowEnd[] = {
    "iPhone1,1",  "iPhone1,2",  "iPhone2,1",  "iPhone3,1",  "iPhone3,2",  "iPhone3,3",  "iPhone4,1",  "iPhone5,1",
    "iPhone5,2",  "iPhone5,3",  "iPhone5,4",  "iPhone6,1",  "iPhone6,2",  "iPhone7,1",  "iPhone7,2",  "iPhone8,1",
    "iPhone8,2",  "iPhone8,4",  "iPhone9,1",  "iPhone9,2",  "iPhone9,3",  "iPhone9,4",  "iPhone10,1", "iPhone10,2",
    "iPhone10,3", "iPhone10,4", "iPhone10,5", "iPhone10,6", "iPhone11,2", "iPhone11,4", "iPhone11,6", "iPhone11,8",
    "iPhone12,1", "iPhone12,3", "iPhone12,5", "iPhone12,8", "iPad1,1",    "iPad1,2",    "iPad2,1",    "iPad2,2",
    "iPad2,3",    "iPad2,4",    "iPad3,1",    "iPad3,2",    "iPad3,3",    "iPad2,5",    "iPad2,6",    "iPad2,7",
    "iPad3,4",    "iPad3,5",    "iPad3,6",    "iPad4,1",    "iPad4,2",    "iPad4,3",    "iPad4,4",    "iPad4,5",
    "iPad4,6",    "iPad4,7",    "iPad4,8",    "iPad4,9",    "iPad5,1",    "iPad5,2",    "iPad5,3",    "iPad5,4",
    "iPad6,3",    "iPad6,4",    "iPad6,7",    "iPad6,8",    "iPad6,11",   "iPad6,12",   "iPad7,1",    "iPad7,2",
    "iPad7,3",    "iPad7,4",    "iPad7,5",    "iPad7,6",    "iPad7,11",   "iPad7,12",   "iPad8,1",    "iPad8,2",
    "iPad8,3",    "iPad8,4",    "iPad8,5",    "iPad8,6",    "iPad8,7",    "iPad8,8",    "iPad8,9",    "iPad8,10",
    "iPad8,11",   "iPad8,12",   "iPad11,1",   "iPad11,2",   "iPad11,3",   "iPad11,4",   "iPad11,6",   "iPad11,7",
    "iPad12,1",   "iPad12,2",   "iPad14,1",   "iPad14,2",   "iPad13,1",   "iPad13,2",   "iPad13,4",   "iPad13,5",
    "iPad13,6",   "iPad13,7",   "iPad13,8",   "iPad13,9",   "iPad13,10",  "iPad13,11",  "iPad13,16",  "iPad13,17",
    "iPad13,18",  "iPad13,19",  "iPod1,1",    "iPod2,1",    "iPod3,1",    "iPod4,1",    "iPod5,1",    "iPod7,1",
    "iPod9,1"};
// Pins the table sizes so that an entry lost or added by accident stops the build; update the
// counts with the tables.
static_assert(std::size(kIOSHighEnd) == 33 && std::size(kIOSMidRange) == 17 && std::size(kIOSLowEnd) == 121);

// Taking the array by reference keeps its length N, which lets one function search tables of
// different sizes.
template <std::size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// The four presets hold equal values, so switching tier changes the stored tier but applies the
// same numbers until one preset is edited.
struct TierState {
  PerformanceTierSettings high{60, 1.0f, 1.2f, false};
  PerformanceTierSettings medium{60, 1.0f, 1.2f, false};
  PerformanceTierSettings low{60, 1.0f, 1.2f, false};
  PerformanceTierSettings k73{60, 1.0f, 1.2f, false};
  PerformanceTier active = PerformanceTier::Unknown;
  MemoryBudget budget = MemoryBudget::Low;
};
TierState& State() {
  static TierState state;
  return state;
}

// These are global values, so each call overwrites whatever other code set before it.
void Apply(const PerformanceTierSettings& s) {
  engine::Time::SetTargetFrameRate(s.targetFrameRate);
  engine::LODGroup::lodBias = s.LODBias;
  DisplayManager::SetResolutionMultiplier(s.resolutionMultiplier);
  engine::QualitySettings::anisotropicFiltering = s.anisotropicFiltering;
}

}  // namespace

void PerformanceTierUtil::SetDevicePerformanceTier(PerformanceTier) {
  InitializeMemoryBudget();
  // The tier must be stored before Apply, because ActivePerformanceSettings picks the preset from
  // it.
  State().active = Platform::IsK73() ? PerformanceTier::K73 : PerformanceTier::High;
  Apply(ActivePerformanceSettings());
}

PerformanceTier PerformanceTierUtil::ActivePerformanceTier() { return State().active; }

void PerformanceTierUtil::SetActivePerformanceTier(PerformanceTier tier) {
  State().active = tier;
  Apply(ActivePerformanceSettings());
}

// Unknown has no preset of its own and uses the medium one. The reference points at one tier's
// preset, so a caller that keeps it will not follow a later tier change.
const PerformanceTierSettings& PerformanceTierUtil::ActivePerformanceSettings() {
  auto& s = State();
  switch (s.active) {
    case PerformanceTier::Low: return s.low;
    case PerformanceTier::High: return s.high;
    case PerformanceTier::K73: return s.k73;
    default: return s.medium;
  }
}

MemoryBudget PerformanceTierUtil::MemoryBudget() { return State().budget; }
void PerformanceTierUtil::SetMemoryBudget(Talvik::Shared::MemoryBudget budget) { State().budget = budget; }

void PerformanceTierUtil::InitializeMemoryBudget() {
  int mb = engine::SystemInfo::systemMemorySize();
  // The higher floor has to be tested first, or High could not be reached. 4097 gives High, 4096
  // gives Medium and 4095 gives Low.
  State().budget = mb >= HighBudgetMemoryFloor    ? MemoryBudget::High
                   : mb >= MediumBudgetMemoryFloor ? MemoryBudget::Medium
                                                   : MemoryBudget::Low;
}

PerformanceTier PerformanceTierUtil::GetAndroidPerformanceTier() {
  return Platform::IsK73() ? PerformanceTier::K73 : PerformanceTier::High;
}

// Cycles High, Medium, Low and back to High. K73 steps to Medium and the cycle does not return to
// it; Unknown starts at High.
void PerformanceTierUtil::DeveloperIteratePerformanceTier() {
  switch (State().active) {
    case PerformanceTier::High:
    case PerformanceTier::K73: SetActivePerformanceTier(PerformanceTier::Medium); break;
    case PerformanceTier::Medium: SetActivePerformanceTier(PerformanceTier::Low); break;
    default: SetActivePerformanceTier(PerformanceTier::High); break;
  }
}

PerformanceTier PerformanceTierUtil::GetIOSPerformanceTier() { return GetIOSPerformanceTier(engine::SystemInfo::deviceModel()); }

// An identifier found in no table counts as High, so a new device needs an entry only if it should
// get less.
PerformanceTier PerformanceTierUtil::GetIOSPerformanceTier(std::string_view id) {
  if (Contains(kIOSHighEnd, id)) return PerformanceTier::High;
  if (Contains(kIOSMidRange, id)) return PerformanceTier::Medium;
  if (Contains(kIOSLowEnd, id)) return PerformanceTier::Low;
  return PerformanceTier::High;
}

bool PerformanceTierUtil::CheckForTierMembership(PerformanceTier tier, int osVersion, int memorySize, int cpuNumber,
                                                 int clockSpeed) {
  // The enum's number is the index into the four minimum tables, so reordering the enum would
  // silently change the limits.
  int i = static_cast<int>(tier);
  // The tables hold Unknown to High only.
  if (i < 0 || i > 3) return false;
  auto at = static_cast<std::size_t>(i);
  // All four minimums must hold, and each is inclusive: for High, 8 processors pass and 7 fail.
  return osVersion >= AndroidOSVersionMin[at] && memorySize >= AndroidSystemMemoryMin[at] &&
         cpuNumber >= AndroidSystemCPUMin[at] && clockSpeed >= AndroidSystemClockMin[at];
}

int PerformanceTierUtil::GetAndroidVersion() { return GetAndroidVersion(engine::SystemInfo::operatingSystem()); }

int PerformanceTierUtil::GetAndroidVersion(std::string_view operatingSystem) {
  // Static, so the pattern is compiled only once.
  static const std::regex pattern(R"(Android OS\s+(\d+))");
  // The match keeps iterators into this string, so the copy must outlive the read of match[1]
  // below.
  std::string text(operatingSystem);
  std::smatch match;
  // The search accepts the phrase anywhere in the text: "Android OS 13 / API-33" gives 13, and
  // text without it gives 0.
  if (!std::regex_search(text, match, pattern)) return 0;
  int value = 0;
  std::string digits = match[1].str();
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too large for int makes from_chars report an error, and the result is then 0.
  return ec == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

int PerformanceTierUtil::GetAndroidMemory() { return engine::SystemInfo::systemMemorySize(); }
int PerformanceTierUtil::GetAndroidCPUCount() { return engine::SystemInfo::processorCount(); }
int PerformanceTierUtil::GetAndroidClockSpeed() {
  int mhz = engine::SystemInfo::processorFrequency();
  engine::Log::Info("Clock Speed: " + std::to_string(mhz));
  return mhz;
}

// Clears only the stored tier, budget and presets; values already applied to the engine stay as
// they are.
void PerformanceTierUtil::Reset() { State() = TierState(); }

void GraphicsSettingsInitializer::Awake() {
  // Set here because the tier presets do not carry a crossfade duration.
  engine::LODGroup::crossFadeAnimationDuration = LODCrossfadeAnimationDuration;
  PerformanceTierUtil::SetDevicePerformanceTier(DebugEditorTier);
}

// Writes the same global frame rate as the tier preset, so whichever runs last wins.
void SetTargetFrameRate::Awake() { engine::Time::SetTargetFrameRate(_targetFrameRate); }

void AdjustCanvasScalarForK73::Awake() {
  // Chosen once, at Awake; with no scaler assigned nothing happens.
  if (auto* scaler = _canvasScaler.get()) scaler->matchWidthOrHeight = Platform::IsK73() ? _k73MatchValue : _defaultMatchValue;
}

}  // namespace Talvik::Shared
