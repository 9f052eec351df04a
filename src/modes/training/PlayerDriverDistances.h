#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonField.h"

namespace Talvik::GameModes {

// One player's average driver distance.
struct PlayerDistance {
  std::string playerId;
  float distance = 0.0f;

  TALVIK_JSON_FIELDS(PlayerDistance, playerId, distance)
};

// Per-player average driver distances, kept in the stored preferences as
// {"_driverDistances":[{"playerId":...,"distance":...},...]}.
class PlayerDriverDistances {
 public:
  static constexpr const char* PlayerDistancesPrefsKey = "PLAYER_DRIVER_DISTANCES_PREFS_KEY";

  // The first entry with that id (exact text), or 0.
  float GetDriverDistance(const std::string& playerId) const;
  // Updates the first entry with that id, or appends one.
  void SetDriverDistance(const std::string& playerId, float driverDistance);
  const std::vector<PlayerDistance>& DriverDistances() const { return _driverDistances; }

  std::string ToJson() const;
  // False when the text could not be stored on disk (it is kept for this process; logged).
  bool SaveInPrefs() const;
  // The stored object, or an empty one when nothing is stored or the text is unreadable (logged).
  static PlayerDriverDistances LoadFromPrefs();

  TALVIK_JSON_FIELDS(PlayerDriverDistances, _driverDistances)

 private:
  std::vector<PlayerDistance> _driverDistances;
};

}  // namespace Talvik::GameModes
