#pragma once

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::GameModes::Training {

// One shot of a range practice: the host's record, where it was hit from, where it was aimed,
// its simulated flight when there is one, and where it came to rest. Held by shared pointer:
// the shot list, playback, trails and markers all hold the same object, so none outlives it.
// Shots are equal when their keys are (the key is the shot's identity everywhere).
class TrainingModeShot {
 public:
  using Record = std::shared_ptr<const Shared::FullLaunchDataDTO>;
  using DataUpdatedArgs = Shared::ValueChangedEventArgs<Record>;

  // Raised after the record was replaced, with (previous, new).
  engine::Event<const DataUpdatedArgs&> OnShotDataUpdated;
  // The simulated flight; may be none.
  std::shared_ptr<const Features::ShotSim::SimulationResult> Simulation;

  // A missing record counts as an empty one.
  TrainingModeShot(Record data, const engine::Vector3& startPosition,
                   std::optional<engine::Vector3> shotForwardOverride = std::nullopt);
  TrainingModeShot(const TrainingModeShot&) = delete;
  TrainingModeShot& operator=(const TrainingModeShot&) = delete;

  const Shared::FullLaunchDataDTO& Data() const { return *_data; }
  const Record& DataRecord() const { return _data; }
  // The key of the record it was made from (fixed: the shot's identity); empty text when none.
  const std::string& ClientShotKey() const { return _clientShotKey; }
  const engine::Vector3& StartPosition() const { return _startPosition; }
  const engine::Vector3& ShotForward() const { return _shotForward; }
  // Computed on the first read (on the loaded hole's ground) and cached until an update.
  engine::Vector3 StopPosition();

  // Replaces the record, unless it would drop the results the shot already has.
  void Update(Record data);
  void Edit(Record data) { Update(std::move(data)); }

  bool Equals(const TrainingModeShot& other) const { return _clientShotKey == other._clientShotKey; }
  bool operator==(const TrainingModeShot& other) const { return Equals(other); }
  int CompareTo(const TrainingModeShot& other) const { return _clientShotKey.compare(other._clientShotKey); }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(_clientShotKey); }

 private:
  void Accept(Record data);
  engine::Vector3 ComputeShotForward() const;

  Record _data;
  std::string _clientShotKey;
  engine::Vector3 _startPosition;
  std::optional<engine::Vector3> _stopPosition;
  engine::Vector3 _shotForward;
  std::optional<engine::Vector3> _shotForwardOverride;
};

using TrainingModeShotRef = std::shared_ptr<TrainingModeShot>;

// Hash and equality of shared shots by key, for tables keyed by shot.
struct TrainingModeShotKeyHash {
  std::size_t operator()(const TrainingModeShotRef& shot) const { return shot ? shot->GetHashCode() : 0; }
};
struct TrainingModeShotKeyEqual {
  bool operator()(const TrainingModeShotRef& a, const TrainingModeShotRef& b) const {
    return a && b ? a->Equals(*b) : a == b;
  }
};

}  // namespace Talvik::GameModes::Training
