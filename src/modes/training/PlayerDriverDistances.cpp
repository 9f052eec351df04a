/*
 * Keeps a small list of players and their driver distances and moves it to and from the
 * preferences as JSON text. Changes stay in memory until SaveInPrefs is called, and LoadFromPrefs
 * returns a separate object, so a caller loads, sets and then saves.
 */
#include "src/modes/training/PlayerDriverDistances.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/Preferences.h"

namespace Talvik::GameModes {

float PlayerDriverDistances::GetDriverDistance(const std::string& playerId) const {
  // A linear search in insertion order. The 0 for an unknown player cannot be told from a stored
  // 0.
  auto it = std::find_if(_driverDistances.begin(), _driverDistances.end(),
                         [&](const PlayerDistance& d) { return d.playerId == playerId; });
  return it == _driverDistances.end() ? 0.0f : it->distance;
}

void PlayerDriverDistances::SetDriverDistance(const std::string& playerId, float driverDistance) {
  auto it = std::find_if(_driverDistances.begin(), _driverDistances.end(),
                         [&](const PlayerDistance& d) { return d.playerId == playerId; });
  // Updating in place keeps one entry per id as long as the list is changed only through this
  // method.
  if (it != _driverDistances.end())
    it->distance = driverDistance;
  else
    _driverDistances.push_back({playerId, driverDistance});
}

std::string PlayerDriverDistances::ToJson() const { return engine::JsonWriter::Write(*this); }

bool PlayerDriverDistances::SaveInPrefs() const { return engine::Preferences::SetString(PlayerDistancesPrefsKey, ToJson()); }

PlayerDriverDistances PlayerDriverDistances::LoadFromPrefs() {
  PlayerDriverDistances distances;
  const std::optional<std::string> stored = engine::Preferences::GetString(PlayerDistancesPrefsKey);
  if (!stored) return distances;
  try {
    engine::JsonExactReader::ReadInto(*stored, distances);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Stored driver distances are unreadable: ") + e.what());
    // The reader fills the object directly and may have added some entries before it threw;
    // clearing them means a caller gets the whole list or none of it.
    distances._driverDistances.clear();
  }
  return distances;
}

}  // namespace Talvik::GameModes
