/*
 * Turns the host's text messages into scene loads and into typed events that the range scenes
 * listen to. Messages() maps each message name to a method, which typically logs the receipt,
 * reads the text and raises one event. Settings are read in two ways: the strict one skips the
 * reading when nobody listens and throws on bad text, the lenient one reads in any case and
 * answers bad text with a warning. Shot lists are put off for a few frames so that a burst of them
 * is read once. The start messages store the map path before they load a scene, and ResetStatics
 * clears that path and the events' listeners.
 */
#include "src/modes/training/TrainingModeNativeInterface.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonException.h"
#include "src/shared/settings/InvariantLowerCase.h"
#include "src/shared/settings/SettingsTextParsing.h"
#include "src/shared/util/TextParsing.h"

namespace Talvik::GameModes::Training {
namespace {

using engine::Log;
using Shared::SettingsTextParsing;

// A strict argument that does not read: escapes the handler, so the dispatch logs it and no
// listener runs.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lists that arrive within this many frames of the first one replace each other before anything is
// read.
constexpr int kShotListDelayFrames = 3;

// The host's list record, read by exact field names.
struct ShotListRecord {
  // The field's name is also the JSON key, so renaming it changes what is looked for in the host's
  // text.
  std::vector<Shared::FullLaunchDataDTO> Items;
  TALVIK_JSON_FIELDS(ShotListRecord, Items)
};

// These wrappers share one signature, so RaiseStrict and RaiseLenient can take any of them as a
// function pointer.
bool ReadBoolean(const std::string& text, bool& value) { return SettingsTextParsing::TryParseBoolean(text, value); }
bool ReadInteger(const std::string& text, std::int32_t& value) { return Shared::TextParsing::TryParseInt32(text, value); }
bool ReadDecimal(const std::string& text, float& value) {
  return SettingsTextParsing::TryParseCurrentCultureDecimal(text, value);
}
template <class E>
bool ReadEnum(const std::string& text, E& value) {
  return SettingsTextParsing::TryParseEnum(text, value);
}

// Reads only when someone listens; a bad text then ends the message.
template <class T>
void RaiseStrict(const engine::Event<T>& event, const std::string& text, bool (*read)(const std::string&, T&),
                 const char* kind) {
  // With no listener even a bad text passes without an error, because it is not looked at.
  if (!event.HasListeners()) return;
  T value{};
  // With a listener present, "abc" sent as a trail limit throws "String 'abc' was not recognized
  // as a valid Int32." and no listener sees a value.
  if (!read(text, value)) throw FormatException("String '" + text + "' was not recognized as a valid " + kind + ".");
  event.Raise(value);
}

// Always reads; the receipt line on success, else the warning with the text.
template <class T>
void RaiseLenient(const engine::Event<T>& event, const std::string& text, bool (*read)(const std::string&, T&),
                  const std::string& receipt, const std::string& warning) {
  T value{};
  if (!read(text, value)) {
    // "far" sent as a target distance logs "SetTargetDistance : Unable to parse far"; nothing is
    // raised, so listeners keep the distance they had.
    Log::Warning(warning + " : Unable to parse " + text);
    return;
  }
  Log::Info(receipt + text);
  event.Raise(value);
}

// A std::string and not a char pointer, so that adding a literal to it joins the two.
const std::string kReceived = "TrainingModeInterface received ";

}  // namespace

CameraType TrainingModeNativeInterface::CameraTypeOf(ViewMode mode) {
  switch (mode) {
    case ViewMode::Overhead:
      return CameraType::Orthographic;
    case ViewMode::Trajectory:
      return CameraType::Trajectory;
    case ViewMode::DistanceControl:
      return CameraType::DistanceControl;
    // View modes not named above share the perspective camera, and so does a newly added one until
    // it gets a case.
    default:
      return CameraType::Perspective;
  }
}

// The path, the flag and the events are static and do not go away with a scene. A new static event
// has to be added here too, or its listeners survive the reset.
void TrainingModeNativeInterface::ResetStatics() {
  PathToMapData.clear();
  IsResuming = false;
  OnTrainingModeShotsUpdated.Clear();
  OnEditShot.Clear();
  OnShotSelected.Clear();
  OnShotDeselected.Clear();
  OnToggleHistoricShotMarkers.Clear();
  OnToggleHistoricShotTrails.Clear();
  OnShotTrailLimitUpdated.Clear();
  OnShotMarkerLimitUpdated.Clear();
  OnActiveHandednessUpdated.Clear();
  OnFeatureModeUpdated.Clear();
  OnTrainingModeLeftPaddingSet.Clear();
  OnStopTrainingMode.Clear();
  OnSetCameraType.Clear();
  OnSetTargetDistance.Clear();
  OnSetCurrentClubId.Clear();
  OnSetTracerDisplayMode.Clear();
  OnSetShotEndpointMode.Clear();
  OnToggleDispersion.Clear();
  OnSetOuterRadius.Clear();
  OnSetInnerRadius.Clear();
  OnSetDistanceMetricMode.Clear();
  OnToggleTextureBg.Clear();
}

void TrainingModeNativeInterface::StartTrainingMode(const std::string& pathToMapData) {
  Log::Info(kReceived + "StartTrainingMode message. pathToMapData: " + pathToMapData);
  // Start and resume both write the flag because it is static: the true of an earlier resume would
  // otherwise still hold for this start. It is set before the load so that the new scene finds it
  // ready.
  IsResuming = false;
  LoadTrainingModeScene(pathToMapData);
}

void TrainingModeNativeInterface::ResumeTrainingMode(const std::string& pathToMapData) {
  Log::Info(kReceived + "ResumeTrainingMode message. pathToMapData: " + pathToMapData);
  IsResuming = true;
  LoadTrainingModeScene(pathToMapData);
}

void TrainingModeNativeInterface::LoadTrainingModeScene(const std::string& pathToMapData) {
  PathToMapData = pathToMapData;
  // The word counts anywhere in the path and in any letter case, folder names included:
  // "Maps/DistanceRange" opens the distance range. A path without it, the empty one too, opens the
  // target range.
  const bool distance = Shared::InvariantLowerCase::ToLower(pathToMapData).find("distance") != std::string::npos;
  const std::string scene = distance ? DistanceRangeSceneName : TargetRangeSceneName;
  Log::Info("LoadTrainingModeScene loading scene: " + scene + " with pathToMapData: " + pathToMapData);
  engine::SceneManager::LoadScene(scene);
}

void TrainingModeNativeInterface::StartDistanceRange(const std::string& pathToMapData) {
  Log::Info(kReceived + "StartDistanceRange message. pathToMapData: " + pathToMapData);
  // The message itself decides the scene here, so the path is stored without being searched and
  // need not contain "distance".
  PathToMapData = pathToMapData;
  Log::Info(std::string("LoadDistanceRangeScene loading scene: ") + DistanceRangeSceneName +
            " with pathToMapData: " + pathToMapData);
  engine::SceneManager::LoadScene(DistanceRangeSceneName);
}

void TrainingModeNativeInterface::StartTargetRange(const std::string& pathToMapData) {
  Log::Info(kReceived + "StartTargetRange message. pathToMapData: " + pathToMapData);
  PathToMapData = pathToMapData;
  Log::Info(std::string("LoadTargetRangeScene loading scene: ") + TargetRangeSceneName +
            " with pathToMapData: " + pathToMapData);
  engine::SceneManager::LoadScene(TargetRangeSceneName);
}

void TrainingModeNativeInterface::StopTrainingMode() {
  Log::Info(kReceived + "StopTrainingMode message.");
  // Raised before the loading scene is requested, so listeners can end their work in the scene
  // they belong to. The host is told last, after both calls have returned.
  OnStopTrainingMode.Raise();
  engine::SceneManager::LoadScene(LoadingSceneName);
  TrainingModeNotification::PostDidStop();
}

void TrainingModeNativeInterface::UpdateTrainingModeShots(const std::string& json) {
  // The newest text replaces the one still waiting, and only the first message starts the wait.
  // List A at frame 10 and list B at frame 11 lead to one read, of B, timed from A. Later messages
  // do not restart the wait, so a steady stream of lists cannot hold the update back.
  _updateTrainingModeShotsJson = json;
  if (_delayUpdateTrainingModeShots) return;
  _delayUpdateTrainingModeShots = StartCoroutine(DelayUpdateTrainingModeShots());
}

engine::Routine TrainingModeNativeInterface::DelayUpdateTrainingModeShots() {
  co_await engine::WaitFrames(kShotListDelayFrames);
  // Cleared before anything can fail, so the next list always starts a new step.
  _delayUpdateTrainingModeShots = {};
  const std::string json = _updateTrainingModeShotsJson;
  // An empty text leaves the listeners' shots alone. A list record with no items is different: it
  // is raised as an empty list.
  if (json.empty()) co_return;
  Log::Info(kReceived + "UpdateTrainingModeShots message. json = " + json);
  std::optional<TrainingModeShotRecords> shots;
  // This runs after the message's dispatch has returned, so a failed read has to be caught here.
  // Listeners then keep the shots they had.
  try {
    shots = ReadShotList(json);
  } catch (const std::exception& e) {
    Log::Error(std::string("Failed to read the shot list: ") + e.what());
    co_return;
  }
  if (!shots) co_return;
  // Listeners get the reverse of the host's order: c, b, a in the text arrives as a, b, c.
  std::reverse(shots->begin(), shots->end());
  OnTrainingModeShotsUpdated.Raise(*shots);
}

std::optional<TrainingModeShotRecords> TrainingModeNativeInterface::ReadShotList(const std::string& json) {
  std::optional<ShotListRecord> list = engine::JsonExactReader::Read<ShotListRecord>(json);
  // None means the text held no record, which the caller tells apart from an empty list. Read
  // errors are not caught here and reach the caller as exceptions.
  if (!list) return std::nullopt;
  TrainingModeShotRecords shots;
  shots.reserve(list->Items.size());
  // Each record is moved into a shared object of its own, so a listener can keep single shots
  // after the raise without copying them.
  for (auto& item : list->Items) shots.push_back(std::make_shared<Shared::FullLaunchDataDTO>(std::move(item)));
  return shots;
}

void TrainingModeNativeInterface::EditShot(const std::string& json) {
  Log::Info(kReceived + "EditShot message. json = " + json);
  std::optional<Shared::FullLaunchDataDTO> record;
  try {
    record = engine::JsonExactReader::Read<Shared::FullLaunchDataDTO>(json);
  } catch (const std::exception& e) {
    Log::Error(std::string("Failed to read the edited shot: ") + e.what());
    return;
  }
  // Reading can end without an exception and still give no record; dereferencing the empty
  // optional below would be undefined.
  if (!record) {
    Log::Error("Failed to read the edited shot: no record");
    return;
  }
  OnEditShot.Raise(std::make_shared<Shared::FullLaunchDataDTO>(std::move(*record)));
}

void TrainingModeNativeInterface::SetShotSelected(const std::string& clientShotKey) {
  Log::Info(kReceived + "SetShotSelected message. clientShotKey? = " + clientShotKey);
  // The key goes out as it came, with no check for an empty or unknown one, so listeners have to
  // cope with both.
  OnShotSelected.Raise(clientShotKey);
}

void TrainingModeNativeInterface::SetShotDeselected(const std::string& clientShotKey) {
  Log::Info(kReceived + "SetShotDeselected message. clientShotKey? = " + clientShotKey);
  OnShotDeselected.Raise(clientShotKey);
}

void TrainingModeNativeInterface::ToggleShotData(const std::string& enabled) {
  Log::Info(kReceived + "ToggleShotData message. enabled = " + enabled);
  // The message speaks of shot data, but the event it raises is the one for the historic shot
  // markers.
  RaiseStrict(OnToggleHistoricShotMarkers, enabled, &ReadBoolean, "Boolean");
}

void TrainingModeNativeInterface::ToggleHistoricShotTrails(const std::string& enabled) {
  Log::Info(kReceived + "ToggleHistoricShotTrails message. enabled = " + enabled);
  RaiseStrict(OnToggleHistoricShotTrails, enabled, &ReadBoolean, "Boolean");
}

// A second message name for the trails switch. It raises the same event, and the log shows it as
// ToggleHistoricShotTrails.
void TrainingModeNativeInterface::ToggleTracer(const std::string& enabled) { ToggleHistoricShotTrails(enabled); }

void TrainingModeNativeInterface::SetShotTrailLimit(const std::string& limit) {
  Log::Info(kReceived + "SetShotTrailLimit message. limit = " + limit);
  // Whatever reads as an Int32 is passed on, zero and negative numbers included, so a listener
  // must be ready for them.
  RaiseStrict(OnShotTrailLimitUpdated, limit, &ReadInteger, "Int32");
}

void TrainingModeNativeInterface::SetShotMarkerLimit(const std::string& limit) {
  Log::Info(kReceived + "SetShotMarkerLimit. limit = " + limit);
  RaiseStrict(OnShotMarkerLimitUpdated, limit, &ReadInteger, "Int32");
}

void TrainingModeNativeInterface::SetLeftUIPadding(const std::string& padding) {
  Log::Info(kReceived + "SetLeftUIPadding message. padding = " + padding);
  RaiseStrict(OnTrainingModeLeftPaddingSet, padding, &ReadInteger, "Int32");
}

void TrainingModeNativeInterface::SetActiveHandedness(const std::string& isLeftHanded) {
  Log::Info(kReceived + "SetActiveHandedness message. isLeftHanded = " + isLeftHanded);
  RaiseStrict(OnActiveHandednessUpdated, isLeftHanded, &ReadBoolean, "Boolean");
}

void TrainingModeNativeInterface::SetCurrentMode(const std::string& mode) {
  Log::Info(kReceived + "SetCurrentMode message. mode = " + mode);
  FeatureMode value{};
  // Unlike the strict settings, an unknown mode does not throw: it is logged as information and
  // the current mode stays.
  if (!ReadEnum(mode, value)) {
    Log::Info("SetCurrentMode : Unable to find TrainingModeScene entry point or invalid enum! Halting.");
    return;
  }
  OnFeatureModeUpdated.Raise(value);
}

void TrainingModeNativeInterface::SetViewMode(const std::string& mode) {
  // Written out instead of using RaiseLenient because the value read is not the value raised: the
  // view mode is first turned into a camera type, so "Overhead" reaches listeners as Orthographic.
  ViewMode value{};
  if (!ReadEnum(mode, value)) {
    Log::Warning("SetViewMode : Unable to parse " + mode);
    return;
  }
  Log::Info("Received SetViewMode message. mode = " + mode);
  OnSetCameraType.Raise(CameraTypeOf(value));
}

void TrainingModeNativeInterface::SetTargetDistance(const std::string& distance) {
  RaiseLenient(OnSetTargetDistance, distance, &ReadDecimal, "Received SetTargetDistance message. distance = ",
               "SetTargetDistance");
}

void TrainingModeNativeInterface::SetCurrentClubId(const std::string& clubId) {
  // The log lines say SetCurrentClub, so search for that name and not for the message's
  // SetCurrentClubId.
  RaiseLenient(OnSetCurrentClubId, clubId, &ReadInteger, "Received SetCurrentClub message. clubId = ", "SetCurrentClub");
}

void TrainingModeNativeInterface::SetTracerDisplayMode(const std::string& mode) {
  RaiseLenient(OnSetTracerDisplayMode, mode, &ReadEnum<TracerDisplayMode>,
               "Received SetTracerDisplayMode message. mode = ", "SetTracerDisplayMode");
}

void TrainingModeNativeInterface::SetShotEndpointMode(const std::string& mode) {
  RaiseLenient(OnSetShotEndpointMode, mode, &ReadEnum<ShotEndpointMode>, "Received SetShotEndpointMode message. mode = ",
               "SetShotEndpointMode");
}

void TrainingModeNativeInterface::ToggleDispersion(const std::string& enabled) {
  RaiseLenient(OnToggleDispersion, enabled, &ReadBoolean, "Received ToggleDispersion message. enabled = ",
               "ToggleDispersion");
}

void TrainingModeNativeInterface::SetOuterRadius(const std::string& radius) {
  // The outer and inner radius come in separate messages and are not compared here. Between the
  // two, a listener may hold an inner radius larger than the outer one.
  RaiseLenient(OnSetOuterRadius, radius, &ReadDecimal, "Received SetOuterRadius message. radius = ", "SetOuterRadius");
}

void TrainingModeNativeInterface::SetInnerRadius(const std::string& radius) {
  RaiseLenient(OnSetInnerRadius, radius, &ReadDecimal, "Received SetInnerRadius message. radius = ", "SetInnerRadius");
}

void TrainingModeNativeInterface::SetDistanceMetricMode(const std::string& mode) {
  RaiseLenient(OnSetDistanceMetricMode, mode, &ReadEnum<DistanceMetricMode>,
               "Received SetDistanceMetricMode message. mode = ", "SetDistanceMetricMode");
}

void TrainingModeNativeInterface::ToggleTextureBg(const std::string& enabled) {
  RaiseLenient(OnToggleTextureBg, enabled, &ReadBoolean, "Received ToggleTextureBg message. enabled = ",
               "ToggleTextureBg");
}

void TrainingModeNativeInterface::SetCurrentTheme(const std::string& theme) {
  Log::Warning(kReceived + "SetCurrentTheme message. theme = " + theme);
}

void TrainingModeNativeInterface::AddShot(const std::string& json) {
  Log::Info(kReceived + "AddShot message. json = " + json);
}

void TrainingModeNativeInterface::ReplayShotSim(const std::string& json) {
  Log::Info(kReceived + "ReplayShotSim message. json = " + json);
}

void TrainingModeNativeInterface::ClearShotSim() { Log::Info(kReceived + "ClearShotSim message"); }

void TrainingModeNativeInterface::ForceOrientationChange(const std::string&) {}

const engine::MessageTable* TrainingModeNativeInterface::Messages() const {
  using T = TrainingModeNativeInterface;
  // Built on the first call and shared by all instances; being a local static, it stays valid for
  // as long as the caller may hold the pointer. The strings are what the host sends, so a method
  // can be renamed freely but its string cannot.
  static const auto table = engine::MessageTable::Of<T>({
      {"StartTrainingMode", &T::StartTrainingMode},
      {"ResumeTrainingMode", &T::ResumeTrainingMode},
      {"StartDistanceRange", &T::StartDistanceRange},
      {"StartTargetRange", &T::StartTargetRange},
      {"StopTrainingMode", &T::StopTrainingMode},
      {"UpdateTrainingModeShots", &T::UpdateTrainingModeShots},
      {"EditShot", &T::EditShot},
      {"SetShotSelected", &T::SetShotSelected},
      {"SetShotDeselected", &T::SetShotDeselected},
      {"ToggleShotData", &T::ToggleShotData},
      {"ToggleHistoricShotTrails", &T::ToggleHistoricShotTrails},
      {"ToggleTracer", &T::ToggleTracer},
      {"SetShotTrailLimit", &T::SetShotTrailLimit},
      {"SetShotMarkerLimit", &T::SetShotMarkerLimit},
      {"SetLeftUIPadding", &T::SetLeftUIPadding},
      {"SetActiveHandedness", &T::SetActiveHandedness},
      {"SetCurrentMode", &T::SetCurrentMode},
      {"SetViewMode", &T::SetViewMode},
      {"SetTargetDistance", &T::SetTargetDistance},
      {"SetCurrentClubId", &T::SetCurrentClubId},
      {"SetTracerDisplayMode", &T::SetTracerDisplayMode},
      {"SetShotEndpointMode", &T::SetShotEndpointMode},
      {"ToggleDispersion", &T::ToggleDispersion},
      {"SetOuterRadius", &T::SetOuterRadius},
      {"SetInnerRadius", &T::SetInnerRadius},
      {"SetDistanceMetricMode", &T::SetDistanceMetricMode},
      {"ToggleTextureBg", &T::ToggleTextureBg},
      {"SetCurrentTheme", &T::SetCurrentTheme},
      {"AddShot", &T::AddShot},
      {"ReplayShotSim", &T::ReplayShotSim},
      {"ClearShotSim", &T::ClearShotSim},
      {"ForceOrientationChange", &T::ForceOrientationChange},
  });
  return &table;
}

}  // namespace Talvik::GameModes::Training
