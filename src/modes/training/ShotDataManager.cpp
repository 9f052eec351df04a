/*
 * Holds the practice's shots in an ordered list and in a table by client key, which share the same
 * shot objects and must change together. Live shots enter through AddTrainingModeShot, while the
 * host's events lead to ApplyHostList, which makes the held keys match the host's, and to
 * EditShot. Initialize has to run before shots are made, since each new shot takes the origin and
 * forward override stored there.
 */
#include "src/modes/training/ShotDataManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeNativeInterface.h"

namespace Talvik::GameModes::Training {

using T = TrainingModeNativeInterface;

void ShotDataManager::Awake() {
  Singleton::Awake();
  if (gameObject()) _simulationCache = engine::Ref<ShotSimulationCache>(gameObject()->GetComponent<ShotSimulationCache>());
}

void ShotDataManager::OnDestroy() {
  T::OnTrainingModeShotsUpdated.Remove(std::exchange(_shotsUpdatedToken, {}));
  T::OnEditShot.Remove(std::exchange(_editShotToken, {}));
  Singleton::OnDestroy();
}

void ShotDataManager::Initialize(const StartTrainingModeCommands* commands, const engine::Vector3& shotOrigin,
                                 std::optional<engine::Vector3> shotForwardOverride) {
  _shotOrigin = shotOrigin;
  _shotForwardOverride = shotForwardOverride;
  // Old subscriptions go first, so a repeated call does not handle each host event twice.
  T::OnTrainingModeShotsUpdated.Remove(_shotsUpdatedToken);
  T::OnEditShot.Remove(_editShotToken);
  // Owner-bound: a scene replaced in the middle of a raise never reaches a destroyed store.
  _shotsUpdatedToken = T::OnTrainingModeShotsUpdated.Add(this, [this](const TrainingModeShotRecords& r) { ApplyHostList(r); });
  _editShotToken = T::OnEditShot.Add(this, [this](const std::shared_ptr<Shared::FullLaunchDataDTO>& r) { EditShot(r); });
  // Comes last because MakeShot reads the origin and override set above.
  if (commands && commands->TrainingModeShots) ApplyHostList(*commands->TrainingModeShots);
}

bool ShotDataManager::HasKey(const std::shared_ptr<Shared::FullLaunchDataDTO>& data, const char* what) {
  if (data && data->clientShotKey) return true;
  engine::Log::Warning(std::string("Skipping ") + what + " without clientShotKey.");
  return false;
}

TrainingModeShotRef ShotDataManager::MakeShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& data) const {
  return std::make_shared<TrainingModeShot>(data, _shotOrigin, _shotForwardOverride);
}

void ShotDataManager::AddTrainingModeShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& data, Simulation simulation) {
  if (!HasKey(data, "a live shot")) return;
  // The first shot with a key wins: a repeat changes nothing and raises no event.
  if (_shotsTable.contains(*data->clientShotKey)) return;
  TrainingModeShotRef shot = MakeShot(data);
  shot->Simulation = simulation;
  // Stored by key too, so that ApplyHostList can find the simulation again if it has to make a new
  // shot for this key.
  if (ShotSimulationCache* cache = _simulationCache.get()) cache->SetSimulation(shot->ClientShotKey(), simulation);
  _shots.insert(_shots.begin(), shot);
  _shotsTable.emplace(shot->ClientShotKey(), shot);
  OnShotAdded.Raise(shot);
}

// Makes the held keys equal to the listed ones. With C, B, A held and A, B, D listed, C is
// dropped, B and A are updated in place, and D is appended, giving B, A, D. An empty list removes
// every shot.
void ShotDataManager::ApplyHostList(const TrainingModeShotRecords& records) {
  std::unordered_set<std::string> listed;
  for (const auto& record : records)
    if (record && record->clientShotKey) listed.insert(*record->clientShotKey);
  std::erase_if(_shots, [&](const TrainingModeShotRef& shot) { return !listed.contains(shot->ClientShotKey()); });
  std::erase_if(_shotsTable, [&](const auto& entry) { return !listed.contains(entry.first); });

  for (const auto& record : records) {
    if (!HasKey(record, "a listed shot")) continue;
    auto known = _shotsTable.find(*record->clientShotKey);
    if (known != _shotsTable.end()) {
      // The same object is updated, so holders of this shot see the new record and its place in
      // the list stays. A key listed twice also lands here the second time.
      known->second->Update(record);
      continue;
    }
    TrainingModeShotRef shot = MakeShot(record);
    // A shot without a cached simulation is still listed, with a null one.
    if (ShotSimulationCache* cache = _simulationCache.get()) shot->Simulation = cache->GetSimulation(*shot).value_or(nullptr);
    _shotsTable.emplace(shot->ClientShotKey(), shot);
    _shots.push_back(shot);
  }
  // Raised once per list, after both containers agree again, even if nothing changed.
  OnShotsUpdated.Raise();
}

void ShotDataManager::EditShot(const std::shared_ptr<Shared::FullLaunchDataDTO>& record) {
  auto known = record && record->clientShotKey ? _shotsTable.find(*record->clientShotKey) : _shotsTable.end();
  if (known == _shotsTable.end()) {
    engine::Log::Warning("Cannot edit shot. No matching shot.");
    return;
  }
  // This copy shares ownership, so the shot outlives a listener that removes it from the table.
  TrainingModeShotRef shot = known->second;
  shot->Edit(record);
  OnShotEdited.Raise(shot);
}

TrainingModeShotRef ShotDataManager::Item(const std::string& key) const {
  auto it = _shotsTable.find(key);
  return it == _shotsTable.end() ? nullptr : it->second;
}

}  // namespace Talvik::GameModes::Training
