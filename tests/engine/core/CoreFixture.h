/*
 * Gives engine tests a clean global state, a hand-driven frame clock and a component that logs its
 * hooks. A test derives from CoreTest, adds Recorder components, calls Frames and compares the
 * shared journal with the expected call order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HostMessages.h"

namespace engine::test {

// Records its lifecycle calls into a shared journal: "<name>.<Hook>".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label = "r") : label(std::move(label)) {}
  // A function-local static, so all recorders append to one list and the order across objects is
  // kept.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string label;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Every test starts from an empty engine and leaves one behind.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the clear, so entries written while leftovers are torn down do not leak
    // into the new test.
    Reset();
    Recorder::Journal().clear();
  }
  void TearDown() override { Reset(); }

  static void Reset() {
    // Objects go first, while the registries their hooks might use are still filled.
    Runtime::Shutdown();
    Runtime::ClearStartupHooks();
    SceneManager::ClearRegistry();
    Resources::Clear();
    HostMessages::Clear();
    Time::Reset();
  }

  static void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Runtime::Frame(dt);
  }
};

}  // namespace engine::test
