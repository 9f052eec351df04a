#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  int frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = -1;
  std::function<double()> clock;
  double clockStart = 0;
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

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale >= 0 && scale == scale ? scale : 0; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
  if (step > 0) State().fixedDeltaTime = step;
}
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int rate) { State().targetFrameRate = rate; }

double Time::realtimeSinceStartup() {
  auto& s = State();
  if (s.clock) return s.clock();
  if (s.clockStart == 0) s.clockStart = SteadySeconds();
  return SteadySeconds() - s.clockStart;
}

void Time::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
  auto& s = State();
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;  // NaN or negative frames do not move time back
  ++s.frameCount;
  s.unscaledDeltaTime = unscaledDelta;
  s.deltaTime = unscaledDelta * s.timeScale;
  s.unscaledTime += unscaledDelta;
  s.time += s.deltaTime;
}

}  // namespace engine
