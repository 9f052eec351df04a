/*
 * Drives the developer switches both by direct call and by host message, and reads the outcome
 * from the scene. A toggler finds its part by name, flips its active state and recolours the
 * button it was given; the gauge helper flips its assigned object. The settings mocks take the
 * current units and display traits when they are made and later replay them as messages, which the
 * receiving component logs. Host messages are followed by a frame before their effect is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostMessages.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "src/devtools/DevFeatureToggler.h"
#include "src/devtools/HostSettingsMocks.h"
#include "src/devtools/MetricsGauge.h"
#include "src/shared/settings/Measurement.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using namespace Developer;

class DevFeatureTogglerTest : public ComponentTest {
 protected:
  // Gives the button an Image beside it, because Colour reads the tint from there and dereferences
  // it unchecked.
  static engine::Button* MakeButton(const char* name, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }
  static engine::Color Colour(engine::Button* button) { return button->GetComponent<engine::Image>()->color(); }
};

TEST_F(DevFeatureTogglerTest, SwitchesFlipTheirPartAndColourTheirButtonAndAMissingPartChangesNothing) {
  GameObject* trees = GameObject::Create("Trees");
  // Only two parts exist in this scene, trees and post-processing; the other switches used below
  // have nothing to act on.
  GameObject::Create("PostProcessVolume");
  auto* toggler = GameObject::Create("DevFeatureToggler")->AddComponent<DevFeatureToggler>();
  engine::Button* treesButton = MakeButton("TreesButton");
  engine::Button* bushesButton = MakeButton("BushesButton");
  // Taken before any toggle, so the check below proves that the colour was left alone, not merely
  // that it is neither of the switch colours.
  const engine::Color untouched = Colour(bushesButton);

  toggler->ToggleTrees(treesButton);
  EXPECT_FALSE(trees->activeSelf());
  EXPECT_EQ(Colour(treesButton), DevFeatureToggler::inactive);
  // Switched off, the part is no longer found by name: the toggler kept it.
  toggler->ToggleTrees(treesButton);
  EXPECT_TRUE(trees->activeSelf());
  EXPECT_EQ(Colour(treesButton), DevFeatureToggler::active);

  toggler->ToggleBushes(bushesButton);  // no "Bushes" in the scene
  EXPECT_EQ(Colour(bushesButton), untouched);
  // A null button together with a missing part must pass quietly.
  toggler->ToggleGrass(nullptr);
  toggler->IterateGreenVis();  // no green visualizations: nothing

  // From the host: the argument names the button to recolour.
  engine::HostMessages::Deliver("DevFeatureToggler", "TogglePostProcessing", "TreesButton");
  Frames(1);
  // Find sees active objects only, so a null result here means the volume was switched off.
  EXPECT_FALSE(GameObject::Find("PostProcessVolume"));
  EXPECT_EQ(Colour(treesButton), DevFeatureToggler::inactive);
}

TEST_F(DevFeatureTogglerTest, TheMenuButtonIsClearWhileTheMenuIsOpenAndTheGaugeHelperFlipsItsGauges) {
  auto* toggler = GameObject::Create("DevFeatureToggler")->AddComponent<DevFeatureToggler>();
  // The menu hangs under the toggler and starts inactive, so the first toggle opens it.
  GameObject* menu = GameObject::Create("FeatureToggleMenu", toggler->transform());
  menu->SetActive(false);
  engine::Button* open = MakeButton("FeatureToggleButton");
  toggler->ToggleFeatureMenu(open);
  EXPECT_TRUE(menu->activeSelf());
  // Opaque white while open, the clear colour once closed: the reverse of a button that shows
  // through when its menu is up.
  EXPECT_EQ(Colour(open), engine::Color(1, 1, 1, 1));
  toggler->ToggleFeatureMenu(open);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(Colour(open), DevFeatureToggler::clear);

  GameObject* gauges = GameObject::Create("Gauges");
  // The gauges live on an object of their own, so the helper stays active and can switch them back
  // on.
  GameObject::Create("FPSGaugeHelper")->AddComponent<FPSGaugeHelper>()->_gaugeParent = gauges;
  engine::HostMessages::Deliver("FPSGaugeHelper", "ToggleGauge", "");
  Frames(1);
  EXPECT_FALSE(gauges->activeSelf());
}

// The mocks send what the host would, in the host's order, from the values current when made.
TEST_F(DevFeatureTogglerTest, TheSettingsMocksSendTheHostsMessagesInOrder) {
  using namespace Shared;
  // Set before the mocks are made, since they capture these values at that point. Putting distance
  // differs from distance so that a mix-up of the two would show.
  Measurement::SetMeasurementUnitType(MeasurementUnitType::Metric);
  Measurement::SetDistanceUnitType(DistanceUnitType::Meters);
  Measurement::SetPuttingDistanceUnitType(DistanceUnitType::Feet);
  Measurement::SetElevationUnitType(ElevationUnitType::Meters);
  Measurement::SetSpeedUnitType(SpeedUnitType::KilometersPerHour);
  UITraits::SetColorMode(UIColorMode::Dark);
  UITraits::SetDisplayOneScale(1.25f);
  UITraits::SetDisplayTwoScale(1.0f);
  auto* measurement = GameObject::Create("MockMeasurement")->AddComponent<MockMeasurement>();
  auto* traits = GameObject::Create("MockUITraits")->AddComponent<MockUITraits>();
  engine::LogCapture log;
  // Called directly, with no receiver in the scene yet: the mock must log and return.
  measurement->SetMeasurement();
  EXPECT_TRUE(log.Contains("MockMeasurement: no settings message component in the scene; nothing sent."));

  GameObject::Create("Settings")->AddComponent<SettingsNativeInterface>();
  Frames(1);  // the mocks find it when they start
  // Changed after the capture. The message must still carry Meters, and the final check shows that
  // it overwrote Yards.
  Measurement::SetDistanceUnitType(DistanceUnitType::Yards);
  log.Clear();
  engine::HostMessages::Deliver("MockMeasurement", "SetMeasurement", "");
  engine::HostMessages::Deliver("MockUITraits", "SetUITraits", "");
  Frames(1);
  // Dark mode travels as false, because the flag on the wire means light. The scale 1.0 is logged
  // as 1, without decimals.
  const std::vector<std::string> sent = {
      "Received SetMeasurementUnitType message. id = Metric",
      "Received SetDistanceUnitType message. id = Meters",
      "Received SetPuttingDistanceUnitType message. id = Feet",
      "Received SetElevationUnitType message. id = Meters",
      "Received SetSpeedUnitType message. id = KilometersPerHour",
      "Received SetColorMode message. value = false",
      "Received SetDisplayOneScale message. value = 1.25",
      "Received SetDisplayTwoScale message. value = 1",
  };
  std::vector<std::string> received;
  // Keeps only the receiver's own lines, so other information logged in that frame cannot disturb
  // the comparison, while the order among them still counts.
  for (const auto& text : log.Texts(engine::LogType::Info))
    if (text.rfind("Received Set", 0) == 0) received.push_back(text);
  EXPECT_EQ(received, sent);
  EXPECT_EQ(Measurement::DistanceUnitType(), DistanceUnitType::Meters);
  // Changes the captured value on the mock itself, which is what the next send reads.
  traits->_canidateColorMode = UIColorMode::Light;
  traits->SetUITraits();
  EXPECT_EQ(UITraits::ColorMode(), UIColorMode::Light) << "the message's true means light mode";
}

}  // namespace
}  // namespace Talvik::Test
