/*
 * Runs coroutines in steps, driven by the frame loop. Start registers a routine with the scheduler
 * and its owner and runs the first step; each co_await then fills the RoutineWait in the promise,
 * and ResumeTimed or ResumeEndOfFrame resumes the routine once that wait is met. Resume handles
 * the result of each step, and all endings pass through Finish, which frees the frame. Finished
 * states stay in the active list until Sweep.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct CoroutineState {
  Routine::Handle handle;
  Ref<Behaviour> owner;
  const Behaviour* ownerKey = nullptr;  // identity even after the owner is gone
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  std::shared_ptr<CoroutineState> waiter;  // a routine waiting for this one to finish
  // Whatever drops the last reference to an unfinished routine frees its frame with it.
  ~CoroutineState() {
    // Finish clears the handle after destroying it, so a frame is not freed twice.
    if (handle) handle.destroy();
  }
};

bool Coroutine::IsDone() const { return !_state || _state->done; }

namespace {

using StatePtr = std::shared_ptr<CoroutineState>;

std::vector<StatePtr>& Active() {
  static std::vector<StatePtr> active;
  return active;
}

// Does not wake a waiter; Complete does that. The caller must hold its own reference to the state,
// as Forget drops the owner's.
void Finish(const StatePtr& state) {
  if (Behaviour* owner = state->owner.get()) RoutineScheduler::Forget(*owner, state.get());
  if (state->handle) {
    state->handle.destroy();
    state->handle = {};
  }
  state->done = true;
}

void Resume(const StatePtr& state);

void Complete(const StatePtr& state) {
  // Taken out before Finish so the waiter can be resumed once this routine is marked done.
  StatePtr waiter = std::move(state->waiter);
  Finish(state);
  // The routine that waited for this one goes on in the same frame, as in the original.
  if (waiter && !waiter->done && waiter->owner) Resume(waiter);
}

void Resume(const StatePtr& state) {
  // The running check stops a routine from being re-entered during its own step.
  if (state->done || !state->handle || state->running) return;
  state->running = true;
  // Clears the previous wait so that the checks below see only what this step asked for.
  state->handle.promise().wait = RoutineWait{};
  state->handle.resume();
  state->running = false;
  // The frame still exists here: final_suspend keeps a completed one, and Stop and Clear do not
  // destroy a running one.
  auto& promise = state->handle.promise();
  if (promise.exception) {
    try {
      std::rethrow_exception(promise.exception);
    } catch (const std::exception& e) {
      detail::Lifecycle::LogEscaped(e.what());
    } catch (...) {
      detail::Lifecycle::LogEscaped("Unknown exception");
    }
    promise.exception = nullptr;
    // A routine that ends by exception still counts as complete, so its waiter goes on.
    Complete(state);
    return;
  }
  // Stop was called during the step. Finish leaves any waiter asleep until ResumeTimed sees this
  // routine as done.
  if (state->stopRequested) {
    Finish(state);
    return;
  }
  if (state->handle.done()) {
    Complete(state);
    return;
  }
  if (promise.wait.kind == RoutineWait::Kind::Routine && promise.wait.other) {
    if (promise.wait.other->done)
      Resume(state);
    else
      promise.wait.other->waiter = state;
  }
}

bool ReadyAfterUpdate(const RoutineWait& wait) {
  int frame = Time::frameCount();
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      // The strict comparison holds back a routine that began waiting in this frame, so it cannot
      // take two steps in one pass.
      return frame > wait.setFrame;
    case RoutineWait::Kind::Seconds:
      // A wait of 0.5 s begun on frame 10 at time 2.0 ends on the first later frame whose time is
      // at least 2.5.
      return frame > wait.setFrame && Time::timeAsDouble() >= wait.until;
    case RoutineWait::Kind::SecondsRealtime:
      return frame > wait.setFrame && Time::realtimeSinceStartup() >= wait.until;
    case RoutineWait::Kind::Frames:
      // Three frames from frame 10 means frame 13; zero or a negative count is treated as one,
      // giving frame 11.
      return frame >= wait.setFrame + std::max(1, wait.frames);
    case RoutineWait::Kind::Until:
      return frame > wait.setFrame && wait.predicate && wait.predicate();
    case RoutineWait::Kind::EndOfFrame:
      // These waits are left to ResumeEndOfFrame.
      return false;
    case RoutineWait::Kind::Routine:
      // Catches routines whose target was stopped, since only Complete wakes a waiter directly.
      return wait.other && wait.other->done;
  }
  return false;
}

void Sweep() {
  auto& active = Active();
  active.erase(std::remove_if(active.begin(), active.end(), [](const StatePtr& s) { return s->done; }), active.end());
}

}  // namespace

void NextFrame::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::NextFrame;
  wait.setFrame = Time::frameCount();
}

void WaitForSeconds::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::Seconds;
  wait.setFrame = Time::frameCount();
  wait.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::SecondsRealtime;
  wait.setFrame = Time::frameCount();
  wait.until = Time::realtimeSinceStartup() + seconds;
}

void WaitForEndOfFrame::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::EndOfFrame;
  wait.setFrame = Time::frameCount();
}

void WaitFrames::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::Frames;
  wait.setFrame = Time::frameCount();
  wait.frames = frames;
}

void WaitUntil::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::Until;
  wait.setFrame = Time::frameCount();
  wait.predicate = predicate;
}

void WaitWhile::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::Until;
  wait.setFrame = Time::frameCount();
  auto p = predicate;
  // The lambda owns a copy of the predicate and negates it, so WaitWhile shares the Until check.
  wait.predicate = [p] { return !p(); };
}

void CoroutineAwaiter::Fill(RoutineWait& wait) const {
  wait.kind = RoutineWait::Kind::Routine;
  wait.setFrame = Time::frameCount();
  wait.other = coroutine.State();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  // Ownership of the frame moves from the Routine to the state, whose destructor now frees it.
  Routine::Handle handle = routine.Release();
  if (!handle) return Coroutine();
  auto state = std::make_shared<CoroutineState>();
  state->handle = handle;
  state->owner = Ref<Behaviour>(owner);
  state->ownerKey = owner;
  Active().push_back(state);
  // Both lists must hold the state before the first step, which may already finish it or stop its
  // owner's routines. The owner must not be null.
  owner->_routines.push_back(state);
  Resume(state);  // the first step runs now
  return Coroutine(state);
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
  const auto& state = coroutine.State();
  if (!state || state->done) return;
  if (state->running)
    state->stopRequested = true;  // freed once its current step returns
  else
    Finish(state);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  if (!owner) return;
  // The list is moved out first because Finish calls Forget, which would otherwise erase from the
  // vector being walked.
  auto own = std::move(const_cast<Behaviour*>(owner)->_routines);
  const_cast<Behaviour*>(owner)->_routines.clear();
  for (const auto& state : own)
    if (!state->done) Stop(Coroutine(state));
}

void RoutineScheduler::Forget(Behaviour& owner, const CoroutineState* state) {
  auto& own = owner._routines;
  for (std::size_t i = own.size(); i-- > 0;)
    if (own[i].get() == state) {
      own.erase(own.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void RoutineScheduler::ResumeTimed() {
  // A resumed routine may start others and grow the active list, so the loop walks a copy. The
  // copy also keeps each state alive during its step.
  auto snapshot = Active();
  for (const auto& state : snapshot) {
    if (state->done || state->running || !state->handle) continue;
    if (!state->owner) {
      // The owner is gone, so the routine ends without another step.
      Finish(state);
      continue;
    }
    if (ReadyAfterUpdate(state->handle.promise().wait)) Resume(state);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  auto snapshot = Active();
  for (const auto& state : snapshot) {
    if (state->done || state->running || !state->handle) continue;
    // A routine with a dead owner is skipped here and finished by the next ResumeTimed.
    if (state->handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame && state->owner) Resume(state);
  }
  Sweep();
}

void RoutineScheduler::Clear() {
  auto snapshot = std::move(Active());
  Active().clear();
  for (const auto& state : snapshot)
    if (!state->running) Finish(state);
}

std::size_t RoutineScheduler::ActiveCount() {
  std::size_t n = 0;
  for (const auto& s : Active())
    if (!s->done) ++n;
  return n;
}

}  // namespace engine
