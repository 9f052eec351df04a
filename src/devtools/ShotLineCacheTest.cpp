/*
 * Exercises the shot-line cache component found on the same game object, in one pass through
 * Start. The three keys are ShotLineCacheKey followed by 0, 1 and 2, and the colour at the same
 * index is the expected one. Results go only to the log, so a failed check stops nothing and the
 * clean-up at the end still runs.
 */
#include "src/devtools/ShotLineCacheTest.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "src/modes/training/TrainingModeShotLineCache.h"

namespace Talvik::GameModes::Training::Test {

std::string ShotLineCacheTest::ColorText(const engine::Color& c) {
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  return text;
}

void ShotLineCacheTest::Start() {
  auto* cache = GetComponent<Training::TrainingModeShotLineCache>();
  if (!cache) return;
  cache->SetShouldUseDiskCache(true);
  const engine::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i)
    cache->AddShotLine(ShotLineCacheKey + std::to_string(i),
                       std::make_shared<TrainingModeShotLine>(
                           std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, static_cast<float>(i + 1)}}, colors[i]));
  // Key "TestShotLine1" was stored with colors[1], so that entry is what the comparison below
  // expects.
  const std::string green = ShotLineCacheKey + std::string("1");
  if (auto line = cache->GetShotLine(green)) {
    if (line->Color == colors[1]) engine::Log::Info("Retrieved the green line. Deleting now.");
    else
      engine::Log::Error("Retrieved shot line color does not match expected color. Retrieved color " +
                         ColorText(line->Color));
    cache->DeleteShotLine(green);
  } else {
    engine::Log::Error("Failed to retrieve the shot line from cache.");
  }
  // Index 1 is left out because its line was deleted above; a miss here logs nothing.
  for (int i : {0, 2})
    if (auto line = cache->GetShotLine(ShotLineCacheKey + std::to_string(i)))
      engine::Log::Info("Shot line with color " + ColorText(line->Color) + " retrieved");
  // Only this test's lines go: the cache may hold a real practice's.
  for (int i = 0; i < 3; ++i) cache->DeleteShotLine(ShotLineCacheKey + std::to_string(i));
}

}  // namespace Talvik::GameModes::Training::Test
