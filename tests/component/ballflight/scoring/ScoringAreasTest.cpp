/*
 * Runs the scoring areas in a loaded hole and checks the flag assemblies they create at the pins,
 * and the values they publish for the ring shaders. Initialize builds the assemblies from the
 * template, SetActiveHole then picks one by index, and Score, Reset and the selection calls work
 * on that state. Most results are read from the shader globals store, which is shared, so each
 * test calls Initialize itself before it relies on a value. Fades need frames to advance, while
 * Reset acts at once.
 */
#include <gtest/gtest.h>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/environment/layout/Pins.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/render/ShaderGlobalsStore.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using Features::Scoring::FlagAndHole;
using Features::Scoring::ScoringAreas;
using Features::Scoring::ScoringType;
using G = Shared::ShaderGlobalsUtil;

// Reads the value as published in the store, so a test sees what the shaders are given and not the
// component's own state.
float Global(int id) { return Shared::ShaderGlobalsStore::Instance().GetFloat(id); }

// A flag-and-hole assembly as a template: the flag, the cup and their triggers.
engine::PrefabRef AssemblyTemplate() {
  // The function fills in a new root for an instance, so the flag, hole and trigger pointers refer
  // to that instance's own children. The trigger is added after its box has been sized and marked
  // as a trigger.
  return engine::MakePrefab("FlagAndHole", [](GameObject& root) {
    auto* assembly = root.AddComponent<FlagAndHole>();
    GameObject* flag = GameObject::Create("Flag", root.transform());
    GameObject* hole = GameObject::Create("Hole", root.transform());
    GameObject* bottom = GameObject::Create("Bottom", hole->transform());
    // The box centre lies 0.1 below the assembly and the box is 0.02 high, so a ball counts as
    // holed between 0.09 and 0.11 below the pin.
    bottom->transform()->SetLocalPosition({0, -0.1f, 0});
    auto* box = bottom->AddComponent<engine::BoxCollider>();
    box->SetSize({0.1f, 0.02f, 0.1f});
    box->SetIsTrigger(true);
    assembly->_flag = flag->transform();
    assembly->_hole = hole->transform();
    assembly->_bottomOfHoleTrigger = bottom->AddComponent<Features::Scoring::BottomOfHoleTrigger>();
  });
}

// The bundled target range loaded through the hole scene, with the scoring areas beside it.
class ScoringAreasTest : public SimTest {
 protected:
  // The scene function runs during Start and sets scene and areas, so both are valid only after
  // that. The effects and sound helpers are already on the object when ScoringAreas is added. The
  // default map properties hold one template, which serves whichever pins the hole has.
  void SetUp() override {
    SimTest::SetUp();
    UseSampleHole();
    engine::SceneManager::RegisterScene("ScoringHole", [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene();
      GameObject* object = GameObject::Create("ScoringAreas");
      object->AddComponent<Features::Scoring::ScoringEffectsHelper>();
      object->AddComponent<Features::Scoring::ScoringSFX>();
      areas = object->AddComponent<ScoringAreas>();
      areas->_mapProperties.SetDefault({AssemblyTemplate()});
    });
    ASSERT_TRUE(engine::Runtime::Start("ScoringHole"));
    scene.holeMap->LoadHole(SampleHole::TargetRangeUrl);
    Frames(1);
  }
  // The password source is set through a static call, so it is cleared before the base class tears
  // down.
  void TearDown() override {
    Features::HoleMap::HoleMapUtil::SetPasswordSource({});
    SimTest::TearDown();
  }

  Scenes::HoleScene scene;
  ScoringAreas* areas = nullptr;
};

// Assemblies come in the same order as the pins, which is why index i can be compared in both
// lists. Only the active one shows its flag, and its position is what the shaders receive as the
// pin position.
TEST_F(ScoringAreasTest, EveryPinGetsAnAssemblyAndTheFirstIsActiveAfterTheLoad) {
  auto pins = scene.holeMap->Pins()->Enumerate();
  ASSERT_GE(pins.size(), 1u);
  areas->Initialize(true);
  areas->SetActiveHole(0);
  Frames(1);
  ASSERT_EQ(areas->Holes().size(), pins.size());
  for (std::size_t i = 0; i < pins.size(); ++i) {
    EXPECT_LT(engine::Vector3::Distance(areas->Holes()[i]->transform()->position(), pins[i]->position()), 1e-4f);
    EXPECT_EQ(areas->Holes()[i]->_flag->gameObject()->activeSelf(), i == 0);
  }
  const engine::Vector4 pin = Shared::ShaderGlobalsStore::Instance().GetVector(G::PinPosition);
  EXPECT_NEAR(pin.x, pins[0]->position().x, 1e-4f);
  EXPECT_NEAR(pin.z, pins[0]->position().z, 1e-4f);
  EXPECT_EQ(Global(G::ScoreRingsOpacity), 1.0f);
  EXPECT_EQ(Global(G::GimmeEnabled), 0.0f);
  EXPECT_FLOAT_EQ(Global(G::GimmeRadiusMeters), 0.6096f);
  // This point is the centre of the trigger box under the first pin. The second point, 0.5 above
  // the pin, is well outside it.
  const engine::Vector3 cup = pins[0]->position() + engine::Vector3(0, -0.1f, 0);
  EXPECT_TRUE(areas->IsHoled(cup));
  EXPECT_FALSE(areas->IsHoled(pins[0]->position() + engine::Vector3(0, 0.5f, 0)));
}

// The last valid index is chosen first, so a rejected call that still changed the index would be
// noticed. The two calls test the first value past the end and the first below zero, and capturing
// starts only after the valid call.
TEST_F(ScoringAreasTest, AnIndexOutsideTheAssembliesChangesNothing) {
  areas->Initialize(true);
  const int count = static_cast<int>(areas->Holes().size());
  areas->SetActiveHole(count - 1);
  engine::LogCapture log;
  areas->SetActiveHole(count);
  areas->SetActiveHole(-1);
  EXPECT_EQ(log.Texts(engine::LogType::Error), (std::vector<std::string>{"Invalid hole index.", "Invalid hole index."}));
  EXPECT_EQ(areas->ActiveHoleIndex(), count - 1);
}

// After 0.05 s the inner alpha is strictly between 0 and 1, and after 0.25 s in total it is
// exactly 1. The small ring and the cone must stay at 0, since only the large ring was scored.
TEST_F(ScoringAreasTest, AHighlightFadesInAndResetZeroesEverything) {
  areas->Initialize(true);
  areas->SetActiveHole(0);
  areas->Score(ScoringType::LargeRing);
  Frames(1, 0.05f);
  EXPECT_GT(Global(G::LargeRingInnerAlpha), 0.0f);
  EXPECT_LT(Global(G::LargeRingInnerAlpha), 1.0f);
  Frames(4, 0.05f);
  EXPECT_EQ(Global(G::LargeRingInnerAlpha), 1.0f);
  EXPECT_EQ(Global(G::LargeRingOuterAlpha), 1.0f);
  EXPECT_EQ(Global(G::SmallRingInnerAlpha), 0.0f);
  EXPECT_EQ(Global(G::HoleScoringConeAlpha), 0.0f);
  areas->Reset();
  EXPECT_EQ(Global(G::LargeRingInnerAlpha), 0.0f);
  EXPECT_EQ(Global(G::LargeRingOuterAlpha), 0.0f);
}

// The Ref turns false once its object is destroyed, so it shows that the second Initialize removed
// the old assemblies. An equal count alone would not tell new assemblies from kept ones. The
// checks follow a frame, after the old objects are gone.
TEST_F(ScoringAreasTest, WithoutHoleScoringEffectsNoRingsAreDrawnAndALaterLoadReplacesTheAssemblies) {
  areas->Initialize(true);
  const std::size_t count = areas->Holes().size();
  engine::Ref<FlagAndHole> first(areas->Holes()[0]);
  areas->Initialize(false);
  Frames(1);
  EXPECT_EQ(Global(G::ScoreRingsOpacity), 0.0f);
  EXPECT_EQ(areas->Holes().size(), count);
  EXPECT_FALSE(first);
}


// Each assembly takes a turn as the active one, and selection is switched off before the next turn
// so that no marker carries it over. Hiding the icons works differently and reaches all the
// assemblies, whichever is active.
TEST_F(ScoringAreasTest, SelectingTheGreenReachesOnlyTheActiveAssemblysMarker) {
  // The assembly with its icon child dressed as the flag marker.
  areas->_mapProperties.SetDefault({engine::MakePrefab("FlagAndHoleWithIcon", [](GameObject& root) {
    auto* assembly = root.AddComponent<FlagAndHole>();
    assembly->_flag = GameObject::Create("Flag", root.transform())->transform();
    GameObject* icon = GameObject::Create("FlagIcon", root.transform());
    // Dress needs the flag's transform, so the flag is created and stored before the icon is
    // dressed.
    assembly->_flagDirectionMarker = Features::Scoring::FlagDirectionMarker::Dress(*icon, assembly->_flag);
  })});
  areas->Initialize(true);
  const auto& holes = areas->Holes();
  ASSERT_FALSE(holes.empty());
  for (std::size_t active = 0; active < holes.size(); ++active) {
    SCOPED_TRACE(active);
    areas->SetActiveHole(static_cast<int>(active));
    areas->SetSelectingGreen(true);
    for (std::size_t i = 0; i < holes.size(); ++i)
      EXPECT_EQ(holes[i]->_flagDirectionMarker->SelectingGreen(), i == active);
    EXPECT_TRUE(holes[active]->_flagDirectionMarker->gameObject()->activeSelf());
    areas->SetSelectingGreen(false);
    EXPECT_FALSE(holes[active]->_flagDirectionMarker->SelectingGreen());
  }
  areas->SetFlagIconsEnabled(false);
  for (FlagAndHole* hole : holes) EXPECT_FALSE(hole->_flagDirectionMarker->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Talvik::Test
