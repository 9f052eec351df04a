/*
 * Holds the frame's clocks in one shared state and advances them only when the frame loop calls
 * in. BeginFrame moves scaled and unscaled time on, FixedStepsDue turns the scaled time into a
 * number of fixed steps, and BeginFixedStep and EndFixedStep bracket each of them. The real-time
 * and wall clocks stand apart and can be replaced.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  // Totals are doubles, so small frame deltas still count after a long run; the float getters
  // round only on return.
  double time = 0;
  double unscaledTime = 0;
  int frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = -1;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedTime = 0;
  double fixedPending = 0;  // scaled time not yet covered by fixed steps
  bool inFixedStep = false;
  std::function<double()> clock;
  double clockStart = 0;
  Time::WallClock wallClock;
};

TimeState& State() {
  static TimeState state;
  return state;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
// A negative or NaN scale becomes 0, which stops scaled time.
void Time::SetTimeScale(float scale) { State().timeScale = scale >= 0 && scale == scale ? scale : 0; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// Zero, negative and NaN steps are ignored, which keeps the division in FixedStepsDue valid.
void Time::SetFixedDeltaTime(float step) {
  if (step > 0) State().fixedDeltaTime = step;
}
double Time::fixedTimeAsDouble() { return State().fixedTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
bool Time::inFixedTimeStep() { return State().inFixedStep; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0) State().maximumDeltaTime = seconds;
}

// Call once per frame, as each call adds the frame's delta again. With 0.005 s left over, a 0.05 s
// frame and a 0.02 s step, 0.055 / 0.02 gives 2 steps and leaves 0.015 s.
int Time::FixedStepsDue() {
  auto& s = State();
  // The cap bounds the catch-up: a 1 s frame adds only a third of a second, about 16 steps of 0.02
  // s, and the rest is dropped.
  s.fixedPending += std::min(s.deltaTime, s.maximumDeltaTime);
  double step = s.fixedDeltaTime;
  // The small addend keeps a quotient a hair below a whole number from losing a step; the
  // remainder may then dip below zero and is clamped.
  int steps = static_cast<int>(s.fixedPending / step + 1e-9);
  if (steps < 0) steps = 0;
  s.fixedPending -= steps * step;
  if (s.fixedPending < 0) s.fixedPending = 0;
  return steps;
}

void Time::BeginFixedStep() {
  auto& s = State();
  s.inFixedStep = true;
  s.fixedTime += s.fixedDeltaTime;
}

void Time::EndFixedStep() { State().inFixedStep = false; }

int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int rate) { State().targetFrameRate = rate; }

double Time::realtimeSinceStartup() {
  auto& s = State();
  if (s.clock) return s.clock();
  // The default clock starts at the first call, not at process start.
  if (s.clockStart == 0) s.clockStart = SteadySeconds();
  return SteadySeconds() - s.clockStart;
}

void Time::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

void Time::UseFrameClock() {
  SetClock([] { return State().unscaledTime; });
}

std::chrono::system_clock::time_point Time::now() {
  auto& s = State();
  return s.wallClock ? s.wallClock() : std::chrono::system_clock::now();
}

std::tm Time::localNow() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now());
  std::tm local{};
  // localtime_r fills the caller's buffer, unlike localtime, which shares a static one.
  localtime_r(&seconds, &local);
  return local;
}

void Time::SetWallClock(WallClock clock) { State().wallClock = std::move(clock); }

void Time::FixWallClock(std::chrono::system_clock::time_point at) {
  SetWallClock([at] { return at; });
}

// Also drops any injected clocks and restores the default time scale and fixed step.
void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
  auto& s = State();
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;  // NaN or negative frames do not move time back
  ++s.frameCount;
  s.unscaledDeltaTime = unscaledDelta;
  // With a scale of 0.5, a 0.1 s frame adds 0.05 s to time and 0.1 s to unscaledTime.
  s.deltaTime = unscaledDelta * s.timeScale;
  s.unscaledTime += unscaledDelta;
  s.time += s.deltaTime;
}

}  // namespace engine
