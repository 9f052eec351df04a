#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "src/modes/training/StartTrainingModeCommands.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/shared/util/Singleton.h"

namespace Talvik::GameModes::Training {

class ShotSimulationCache;

// The shots of one range practice: live shots newest first, then the host's list records it
// did not know yet, in the list's order; one table by key beside the list. Records without a
// key cannot be told apart and are skipped with a warning.
class ShotDataManager : public Shared::Singleton<ShotDataManager> {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotDataManager")
 public:
  using Simulation = std::shared_ptr<const Features::ShotSim::SimulationResult>;

  engine::Event<> OnShotsUpdated;
  engine::Event<const TrainingModeShotRef&> OnShotAdded;
  engine::Event<const TrainingModeShotRef&> OnShotEdited;

  // Once, after the hole has loaded: a list held while the scene loaded is applied at once.
  void Initialize(const StartTrainingModeCommands* commands, const engine::Vector3& shotOrigin,
                  std::optional<engine::Vector3> shotForwardOverride = std::nullopt);
  void AddTrainingModeShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& data, Simulation simulation);

  // The shot with that key, or none.
  TrainingModeShotRef Item(const std::string& key) const;
  const std::vector<TrainingModeShotRef>& Shots() const { return _shots; }

  void ApplyHostList(const TrainingModeShotRecords& records);
  void EditShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TrainingModeShotRef MakeShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& data) const;
  static bool HasKey(const std::shared_ptr<Shared::FullLaunchDataDTO>& data, const char* what);

  std::vector<TrainingModeShotRef> _shots;
  std::unordered_map<std::string, TrainingModeShotRef> _shotsTable;
  engine::Ref<ShotSimulationCache> _simulationCache;
  engine::Vector3 _shotOrigin;
  std::optional<engine::Vector3> _shotForwardOverride;
  engine::EventToken _shotsUpdatedToken;
  engine::EventToken _editShotToken;
};

}  // namespace Talvik::GameModes::Training
