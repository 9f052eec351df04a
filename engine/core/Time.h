#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace engine {

// Frame time, driven by the runtime. The clocks outside it (realtimeSinceStartup and the wall
// clock that dates files and reports) are injectable, so a host can make runs reproducible.
class Time {
 public:
  static float deltaTime();           // scaled; the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float time();                // scaled seconds since start
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static double realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();      // the project's fixed step: 0.02 s
  static void SetFixedDeltaTime(float step);
  static double fixedTimeAsDouble();  // scaled time of the latest fixed step
  static float fixedTime();
  static bool inFixedTimeStep();
  // The most scaled time one frame's fixed steps catch up (a third of a second).
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int targetFrameRate();
  static void SetTargetFrameRate(int rate);

  // The clock behind realtimeSinceStartup (seconds); by default a steady clock.
  static void SetClock(std::function<double()> clock);
  // Real time that advances by exactly each frame's unscaled dt (the frames' own time).
  static void UseFrameClock();

  // The device's date and time; by default the system clock. Read the local date through
  // localNow (the time zone is the process's, TZ).
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point now();
  static std::tm localNow();
  static void SetWallClock(WallClock clock);
  // A wall clock that holds still at `at` (reproducible file names and report dates).
  static void FixWallClock(std::chrono::system_clock::time_point at);
  static void Reset();

  // Called by the runtime at the start of each frame.
  static void BeginFrame(float unscaledDelta);
  // How many fixed steps this frame owes; the frame loop then brackets each one.
  static int FixedStepsDue();
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
