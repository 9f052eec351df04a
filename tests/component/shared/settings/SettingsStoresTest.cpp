/*
 * Checks how the settings stores keep values, when they raise events and what they derive from the
 * stored values. Most tests subscribe recorders first, drive the stores through their setters,
 * then compare the list of records, which pins the order and number of events as well as their
 * contents. The stores differ in their rules: measurement updates raise on repeats too, while
 * game, environment and display offset settings raise only on a real change. The last test runs a
 * scene to show a component following the wind store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "src/shared/settings/ShotPowerPenaltyExtensions.h"
#include "src/shared/settings/WindDirectionObjectRotator.h"

namespace Talvik::Test {
namespace {

using namespace Shared;
using engine::LogCapture;
using engine::LogType;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Reads back what the fixture's reset stored, so the other tests can rely on these numbers.
// WindDirection is derived from the velocity and gives 0 for no wind.
TEST_F(SettingsStoresTest, StartValues) {
  EXPECT_EQ(Measurement::PuttingDistanceUnitType(), DistanceUnitType::Meters);
  EXPECT_EQ(GameSettings::GimmeDistanceInMeters(), 0.6096f);
  EXPECT_TRUE(GameSettings::UseTerrainPenalty());
  EXPECT_EQ(EnvironmentSettings::StimpSpeed(), 10.0f);
  EXPECT_EQ(EnvironmentSettings::AirDensity(), 1.225f);
  EXPECT_EQ(EnvironmentSettings::WindDirection(), 0.0f);
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 0.0f);
  EXPECT_EQ(UITraits::ColorMode(), UIColorMode::Light);
  EXPECT_EQ(UITraits::DisplayOneScale(), 1.3f);
  EXPECT_EQ(UITraits::DisplayTwoScale(), 1.0f);
}

// An update with the value already stored still logs and raises, which is why the first record
// reads Meters to Meters.
TEST_F(SettingsStoresTest, MeasurementUpdatesLogAndRaiseOnEveryCall) {
  Strings events;
  Subscription distance(Measurement::DistanceUnitTypeChanged(),
                        [&](const auto& e) { events.push_back(ChangeText("Distance", e)); });
  Subscription speed(Measurement::SpeedUnitTypeChanged(), [&](const auto& e) { events.push_back(ChangeText("Speed", e)); });
  Subscription putting(Measurement::PuttingDistanceUnitTypeChanged(), [&](const auto& e) {
    // Stored before the event, so listeners read the new value.
    EXPECT_EQ(Measurement::PuttingDistanceUnitType(), e.NewValue());
    events.push_back(ChangeText("Putting", e));
  });
  LogCapture capture;
  Measurement::UpdateDistanceUnitType(DistanceUnitType::Meters);
  Measurement::UpdateDistanceUnitType(DistanceUnitType::Yards);
  // 7 has no name in the enum. The store keeps it unchecked, and both the record and the log line
  // show the bare number.
  Measurement::UpdateSpeedUnitType(static_cast<SpeedUnitType>(7));
  Measurement::UpdatePuttingDistanceUnitType(DistanceUnitType::Feet);
  Measurement::UpdateElevationUnitType(ElevationUnitType::Centimeters);  // no listener: store and log only
  Measurement::UpdateMeasurementUnitType(MeasurementUnitType::StatuteUK);
  // Four records for six updates: nothing here subscribes to elevation or to the overall unit
  // type. The log has all six.
  EXPECT_EQ(events, (Strings{"Distance(Meters,Meters)", "Distance(Meters,Yards)", "Speed(MetersPerSecond,7)",
                             "Putting(Meters,Feet)"}));
  EXPECT_EQ(capture.Texts(LogType::Info),
            (Strings{"Distance unit type changed: Meters", "Distance unit type changed: Yards",
                     "Speed unit type changed: 7", "Putting distance unit type changed: Feet",
                     "Elevation unit type changed: Centimeters", "Measurement unit type changed: StatuteUK"}));
  EXPECT_EQ(Measurement::ElevationUnitType(), ElevationUnitType::Centimeters);
  EXPECT_EQ(static_cast<int>(Measurement::SpeedUnitType()), 7);
  EXPECT_EQ(Measurement::MeasurementUnitType(), MeasurementUnitType::StatuteUK);
}

// The -1 cases guard the lower end: compared as unsigned, -1 becomes a huge number and falls
// outside the configurable range, where a signed upper limit alone would let it through.
TEST_F(SettingsStoresTest, UserConfigurableUnitsCompareUnsigned) {
  EXPECT_TRUE(UnitTypeEnumMethods::IsUserConfigurable(DistanceUnitType::Yards));
  EXPECT_FALSE(UnitTypeEnumMethods::IsUserConfigurable(DistanceUnitType::Feet));
  EXPECT_FALSE(UnitTypeEnumMethods::IsUserConfigurable(static_cast<DistanceUnitType>(-1)));
  EXPECT_TRUE(UnitTypeEnumMethods::IsUserConfigurable(ElevationUnitType::Feet));
  EXPECT_FALSE(UnitTypeEnumMethods::IsUserConfigurable(ElevationUnitType::Inches));
  EXPECT_FALSE(UnitTypeEnumMethods::IsUserConfigurable(static_cast<ElevationUnitType>(-1)));
}

// Changing putt or chip mode also writes the new value into the matching next-hole flag, but a
// repeated value returns without touching that flag or raising. The next-hole flag can still be
// set on its own afterwards.
TEST_F(SettingsStoresTest, GameSettingsRaiseOnlyOnChangeAndCarryTheModeToTheNextHole) {
  Strings events;
  Subscription putt(GameSettings::PuttModeChanged(), [&](const auto& e) {
    // The next-hole flag is written before the event goes out, so a listener sees both values
    // agree.
    EXPECT_EQ(GameSettings::PuttModeForNextHole(), e.NewValue());
    events.push_back(ChangeText("Putt", e));
  });
  Subscription gimme(GameSettings::GimmeModeChanged(), [&](const auto& e) { events.push_back(ChangeText("Gimme", e)); });
  Subscription chip(GameSettings::ChipModeChanged(), [&](const auto& e) { events.push_back(ChangeText("Chip", e)); });
  Subscription distance(GameSettings::GimmeDistanceInMetersChanged(),
                        [&](const auto& e) { events.push_back(ChangeText("GimmeDistance", e)); });
  Subscription penalty(GameSettings::UseTerrainPenaltyChanged(),
                       [&](const auto& e) { events.push_back(ChangeText("Penalty", e)); });
  Subscription order(GameSettings::TurnOrderChanged(), [&](const auto& e) { events.push_back(ChangeText("Order", e)); });
  Subscription sound(GameSettings::SoundEnabledChanged(), [&](const auto& e) { events.push_back(ChangeText("Sound", e)); });

  // Already true: the next-hole flag is left alone, nothing raised.
  GameSettings::SetPuttMode(true);
  // The plain setter above made the mode true without the flag following, so the flag is still
  // false from the reset. Had this update copied its value regardless, the next check would fail.
  GameSettings::UpdatePuttMode(true);
  EXPECT_FALSE(GameSettings::PuttModeForNextHole());
  // A real change: it gives the only Putt record and writes false to the next-hole flag.
  GameSettings::UpdatePuttMode(false);
  EXPECT_FALSE(GameSettings::PuttMode());
  GameSettings::UpdatePuttModeForNextHole(true);  // stored, never raised
  EXPECT_TRUE(GameSettings::PuttModeForNextHole());

  GameSettings::UpdateGimmeMode(true);
  // The repeat adds no record, so Gimme appears once in the list.
  GameSettings::UpdateGimmeMode(true);
  GameSettings::UpdateChipMode(true);
  EXPECT_TRUE(GameSettings::ChipModeForNextHole());
  GameSettings::UpdateChipModeForNextHole(false);
  // Chip mode is already true, so the flag cleared one line earlier has to stay false.
  GameSettings::UpdateChipMode(true);
  EXPECT_FALSE(GameSettings::ChipModeForNextHole());

  // The factor makes a float that differs from 0.6096f by a few steps, so an exact comparison
  // would count it as a change. The store compares with a relative tolerance, and the record of
  // the next update still shows 0.6096 as its old value.
  GameSettings::UpdateGimmeDistance(0.6096f * (1 + 5e-7f));  // within a millionth: the same
  GameSettings::UpdateGimmeDistance(0.9144f);
  GameSettings::UpdateUseTerrainPenalty(true);
  GameSettings::UpdateUseTerrainPenalty(false);
  GameSettings::UpdateTurnOrder(GameSettings::TurnOrder::Traditional);
  // Undefined enum numbers are stored and raised like named ones; the record shows 9.
  GameSettings::UpdateTurnOrder(static_cast<GameSettings::TurnOrder>(9));
  GameSettings::UpdateSoundEnabled(true);
  EXPECT_EQ(events, (Strings{"Putt(True,False)", "Gimme(False,True)", "Chip(False,True)", "GimmeDistance(0.6096,0.9144)",
                             "Penalty(True,False)", "Order(Traditional,9)", "Sound(False,True)"}));
}

// Here the Set methods themselves raise, and the event carries the new value alone, without the
// old one. Each setting is first given its current value, or for the wind one that counts as
// equal, and then a different one, so one record per setting is expected.
TEST_F(SettingsStoresTest, EnvironmentSettingsRaiseTheNewValueOnlyOnChange) {
  Strings events;
  Subscription stimp(EnvironmentSettings::OnStimpSpeedChanged(),
                     [&](float v) { events.push_back("Stimp(" + ValueText(v) + ")"); });
  Subscription air(EnvironmentSettings::OnAirDensityChanged(),
                   [&](float v) { events.push_back("Air(" + ValueText(v) + ")"); });
  Subscription wind(EnvironmentSettings::OnWindVelocityChanged(), [&](const Vector3& v) {
    events.push_back("Wind(" + ValueText(v.x) + "," + ValueText(v.y) + "," + ValueText(v.z) + ")");
  });
  Subscription conditions(EnvironmentSettings::OnWindConditionsChanged(),
                          [&](WindConditions c) { events.push_back("Conditions(" + ValueText(c) + ")"); });

  EnvironmentSettings::SetAirDensity(1.225f);
  EnvironmentSettings::SetAirDensity(1.2f);
  EnvironmentSettings::SetStimpSpeed(10.0f);
  EnvironmentSettings::SetStimpSpeed(11.0f);
  EnvironmentSettings::SetWindConditions(WindConditions::None);
  EnvironmentSettings::SetWindConditions(WindConditions::High);
  EnvironmentSettings::SetWindVelocity({1e-6f, 0, 0});  // squared difference 1e-12: no change
  // Setting a speed rescales the current velocity. A zero vector has no direction to scale along,
  // so the speed is lost and no event follows.
  EnvironmentSettings::SetWindSpeed(5.0f);               // no direction: stays zero
  EXPECT_EQ(EnvironmentSettings::WindVelocity(), Vector3::zero());
  EXPECT_EQ(EnvironmentSettings::WindDirection(), 0.0f);
  EnvironmentSettings::SetWindVelocity({0, 0, 2});
  EXPECT_EQ(events, (Strings{"Air(1.2)", "Stimp(11)", "Conditions(High)", "Wind(0,0,2)"}));
}

// Directions are degrees from +z, growing towards +x: 90 with speed 5 gives the velocity (5, 0,
// 0). Reading back yields values from -90 through 0 to 180 in these cases, not 0 to 360.
TEST_F(SettingsStoresTest, WindDirectionAndSpeed) {
  EnvironmentSettings::SetWindDirectionAndSpeed(90, 5);
  Vector3 v = EnvironmentSettings::WindVelocity();
  EXPECT_NEAR(v.x, 5, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-6);
  EXPECT_NEAR(v.z, 0, 1e-5);
  EXPECT_NEAR(EnvironmentSettings::WindDirection(), 90, 1e-3);
  EXPECT_NEAR(EnvironmentSettings::WindSpeed(), 5, 1e-5);

  struct Case {
    Vector3 velocity;
    float direction;
  };
  // The sign comes from x: -3 along x gives -90, not 270. For (0, 3, 3) the angle to +z is taken
  // in space, with cosine 3 / sqrt(18), hence 45 although its flat heading is 0.
  for (const Case& c : {Case{{-3, 0, 0}, -90}, Case{{0, 0, -3}, 180}, Case{{2, 0, 2}, 45}, Case{{0, 0, 4}, 0},
                        Case{{0, 3, 3}, 45}}) {  // a vertical part counts its full 3D angle
    EnvironmentSettings::SetWindVelocity(c.velocity);
    EXPECT_NEAR(EnvironmentSettings::WindDirection(), c.direction, 1e-3) << c.velocity.x << "," << c.velocity.z;
  }

  // Speed keeps the direction; direction keeps the speed.
  EnvironmentSettings::SetWindVelocity({3, 0, 4});
  // (3, 0, 4) has length 5, so speed 10 doubles it to (6, 0, 8).
  EnvironmentSettings::SetWindSpeed(10);
  EXPECT_NEAR(EnvironmentSettings::WindVelocity().x, 6, 1e-4);
  EXPECT_NEAR(EnvironmentSettings::WindVelocity().z, 8, 1e-4);
  // The length 10 is kept and turned to -x, which gives (-10, 0, 0).
  EnvironmentSettings::SetWindDirection(-90);
  EXPECT_NEAR(EnvironmentSettings::WindVelocity().x, -10, 1e-4);
  EXPECT_NEAR(EnvironmentSettings::WindVelocity().z, 0, 1e-4);
}

// The modifier is 1 minus the penalty in percent: 5 gives 0.95 and 20 gives 0.8.
TEST_F(SettingsStoresTest, ShotPowerPenalty) {
  EXPECT_EQ(ShotPowerPenaltyExtensions::PowerReduction(ShotPowerPenalty::RoughPowerReduction), 5);
  EXPECT_EQ(ShotPowerPenaltyExtensions::PowerReduction(ShotPowerPenalty::BunkerPowerReduction), 20);
  EXPECT_EQ(ShotPowerPenaltyExtensions::PowerReduction(static_cast<ShotPowerPenalty>(7)), 0);
  EXPECT_FLOAT_EQ(ShotPowerPenaltyExtensions::ShotPowerModifier(ShotPowerPenalty::None), 1.0f);
  EXPECT_FLOAT_EQ(ShotPowerPenaltyExtensions::ShotPowerModifier(ShotPowerPenalty::RoughPowerReduction), 0.95f);
  EXPECT_FLOAT_EQ(ShotPowerPenaltyExtensions::ShotPowerModifier(ShotPowerPenalty::BunkerPowerReduction), 0.8f);
  // For an undefined penalty the two methods part: PowerReduction falls back to 0, while the
  // modifier still works from the enum's own number, 1 - 7 / 100 = 0.93.
  EXPECT_FLOAT_EQ(ShotPowerPenaltyExtensions::ShotPowerModifier(static_cast<ShotPowerPenalty>(7)), 0.93f);
  // With terrain penalties off the modifier is exactly 1, whatever the penalty. The fixture's
  // tear-down switches them on again.
  GameSettings::UpdateUseTerrainPenalty(false);
  EXPECT_EQ(ShotPowerPenaltyExtensions::ShotPowerModifier(ShotPowerPenalty::BunkerPowerReduction), 1.0f);
}

// Left and right offsets are stored side by side; the active mode selects which one is read, and
// the switch makes the read value 0 without losing either.
TEST_F(SettingsStoresTest, DisplayOffsetsByModeAndSwitch) {
  int raised = 0;
  Subscription changed(DisplayOffsetSettings::DisplayOffsetChanged(), [&] { ++raised; });
  // The reset leaves Right active, so this value is the one read below. The left value raises as
  // well, although it is not the active one.
  DisplayOffsetSettings::SetRightDisplayOffsetValue(4);
  DisplayOffsetSettings::SetLeftDisplayOffsetValue(12);
  DisplayOffsetSettings::SetLeftDisplayOffsetValue(12);  // same value: once
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 4.0f);
  DisplayOffsetSettings::SetActiveOffsetMode(DisplayOffsetMode::Left);
  // Selecting the mode that is already active raises nothing, so the count goes from 2 to 3 only.
  DisplayOffsetSettings::SetActiveOffsetMode(DisplayOffsetMode::Left);
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 12.0f);
  // An unknown mode is accepted and raises, but selects no side, so the offset reads 0.
  DisplayOffsetSettings::SetActiveOffsetMode(static_cast<DisplayOffsetMode>(5));
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 0.0f);
  DisplayOffsetSettings::SetActiveOffsetMode(DisplayOffsetMode::Left);
  DisplayOffsetSettings::SetDisplayOffsetEnabled(false);
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 0.0f);
  // The stored 12 comes back without being set again.
  DisplayOffsetSettings::SetDisplayOffsetEnabled(true);
  EXPECT_EQ(DisplayOffsetSettings::GetDisplayOffsetValue(), 12.0f);
  EXPECT_EQ(raised, 5);  // the two mode changes; the switch raised nothing
}

// The yaw is the wind direction plus rotationAngleOffset: 90 + 10 = 100, later 180 + 10 = 190. The
// pitch of 20 set in the scene must survive each turn.
TEST_F(SettingsStoresTest, WindRotatorFollowsTheStoreWhileEnabledAndKeepsItsTilt) {
  engine::SceneManager::RegisterScene("Wind", [](engine::Scene&) {
    auto* arrow = engine::GameObject::Create("Arrow");
    arrow->transform()->SetEulerAngles({20, 0, 0});
    arrow->AddComponent<WindDirectionObjectRotator>()->rotationAngleOffset = 10;
  });
  // The scene callback creates the arrow, so the lookup below depends on this start having
  // succeeded.
  ASSERT_TRUE(engine::Runtime::Start("Wind"));
  auto* arrow = engine::GameObject::Find("Arrow");
  auto* rotator = arrow->GetComponent<WindDirectionObjectRotator>();
  EnvironmentSettings::SetWindDirectionAndSpeed(90, 5);
  EXPECT_NEAR(arrow->transform()->eulerAngles().y, 100, 1e-3);
  EXPECT_NEAR(arrow->transform()->eulerAngles().x, 20, 1e-3);

  rotator->SetEnabled(false);
  // A rotator still listening would now turn to -80, which reads as 280.
  EnvironmentSettings::SetWindDirectionAndSpeed(-90, 5);
  EXPECT_NEAR(arrow->transform()->eulerAngles().y, 100, 1e-3);
  rotator->SetEnabled(true);  // no catching up until the next change
  EXPECT_NEAR(arrow->transform()->eulerAngles().y, 100, 1e-3);
  EnvironmentSettings::SetWindDirectionAndSpeed(180, 5);
  EXPECT_NEAR(arrow->transform()->eulerAngles().y, 190, 1e-3);
  EXPECT_NEAR(arrow->transform()->eulerAngles().x, 20, 1e-3);
}

}  // namespace
}  // namespace Talvik::Test
