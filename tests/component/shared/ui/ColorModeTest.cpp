/*
 * Checks how a colour is chosen from a light and dark pair and how components apply it when the
 * colour mode changes. The first test covers the preset and legacy tables, the second the rule
 * that combines a responder's own mode with the global one, and the third the path from
 * UpdateColorMode to the image. Magenta stands for a missing or unknown choice throughout. The
 * colour mode is process-wide, so the fixture sets it before and after a test.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "src/shared/ui/DynamicColor.h"
#include "src/shared/ui/UIColorModeResponder.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Shared {
namespace {

using engine::Color;
using Preset = DynamicColor::ColorPreset;
using Mode = UIColorModeResponseMode;

class ColorModeTest : public Test::ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    UITraits::SetColorMode(UIColorMode::Light);
    engine::SceneManager::RegisterScene("Colours", [](engine::Scene&) { engine::GameObject::Create("Root"); });
    ASSERT_TRUE(engine::Runtime::Start("Colours"));
  }
  void TearDown() override {
    ComponentTest::TearDown();
    // The mode outlives the scene; a test that ends in Dark would otherwise pass it on to the next
    // one.
    UITraits::SetColorMode(UIColorMode::Light);
  }

  // Counts the colours applied to its image.
  class CountingResponder : public ImageUIColorModeResponder {
   public:
    int applied = 0;

   protected:
    // Forwards to the base after counting, so the image still gets its colour and tests can check
    // both.
    void UpdateColor(Color c) override {
      ++applied;
      ImageUIColorModeResponder::UpdateColor(c);
    }
  };

  // The preset and mode are filled in while the object is inactive, because activation applies the
  // first colour. A new responder therefore already has a count of 1.
  CountingResponder* MakeResponder(Preset preset, Mode mode) {
    auto* object = engine::GameObject::Create("Swatch");
    object->SetActive(false);
    object->AddComponent<engine::Image>();
    auto* r = object->AddComponent<CountingResponder>();
    r->_colorPreset = preset;
    r->_mode = mode;
    object->SetActive(true);
    return r;
  }
};

// The two tables number their colours alike from 0 to 10, which lets a loop compare them by index.
// The boolean of the legacy lookup is true for the light colour.
TEST_F(ColorModeTest, PresetsAndTheLegacyTable) {
  EXPECT_EQ(DynamicColor::GetPresetColor(Preset::None), DynamicColor(DynamicColor::Magenta, DynamicColor::Magenta));
  // 11 is not a preset with colours of its own, so it gets the same magenta as None.
  EXPECT_EQ(DynamicColor::GetPresetColor(static_cast<Preset>(11)).LightModeColor, DynamicColor::Magenta);
  EXPECT_EQ(DynamicColor::GetPresetColor(Preset::TextOrange), DynamicColor::GetPresetColor(Preset::Orange));
  Color heroDark = DynamicColor::GetPresetColor(Preset::BackgroundHero).ColorForMode(UIColorMode::Dark);
  // The dark hero background is partly transparent; the light one is opaque.
  EXPECT_EQ(heroDark, Color(0, 0, 0, 226.0f / 255));
  EXPECT_EQ(DynamicColor::GetPresetColor(Preset::BackgroundHero).ColorForMode(UIColorMode::Light), Color(1, 1, 1, 1));
  EXPECT_EQ(DynamicColor::GetPresetColor(Preset::LightOrange).LightModeColor, Color(1, 123.0f / 255, 58.0f / 255, 1));

  using O = LegacyDynamicColors::Option;
  EXPECT_EQ(LegacyDynamicColors::GetColorForOptionAndMode(O::textPrimary, true), Color(37.0f / 255, 37.0f / 255, 37.0f / 255));
  EXPECT_EQ(LegacyDynamicColors::GetColorForOptionAndMode(O::textPrimary, false), Color(244.0f / 255, 244.0f / 255, 244.0f / 255));
  for (int i = 0; i <= 10; ++i) {
    // Primary text is the one exception: the legacy table has its own greys for it, checked just
    // above.
    if (i == static_cast<int>(O::textPrimary)) continue;
    DynamicColor preset = DynamicColor::GetPresetColor(static_cast<Preset>(i));
    EXPECT_EQ(LegacyDynamicColors::GetColorForOptionAndMode(static_cast<O>(i), true), preset.LightModeColor) << i;
    EXPECT_EQ(LegacyDynamicColors::GetColorForOptionAndMode(static_cast<O>(i), false), preset.DarkModeColor) << i;
  }
  EXPECT_EQ(LegacyDynamicColors::GetColorForOptionAndMode(O::none, true), DynamicColor::Magenta);
}

// Respect follows the global mode, Invert takes the other side, and the two Force modes ignore it.
// Each case pairs the modes so that a mixed-up side gives the wrong colour.
TEST_F(ColorModeTest, ResponseModesPickTheirSideOfThePair) {
  const DynamicColor pair = DynamicColor::GetPresetColor(Preset::Surface1);
  struct Case {
    Mode mode;
    UIColorMode colorMode;
    Color want;
  };
  const Case cases[] = {
      {Mode::Respect, UIColorMode::Light, pair.LightModeColor}, {Mode::Respect, UIColorMode::Dark, pair.DarkModeColor},
      {Mode::ForceLight, UIColorMode::Dark, pair.LightModeColor}, {Mode::ForceDark, UIColorMode::Light, pair.DarkModeColor},
      {Mode::Invert, UIColorMode::Dark, pair.LightModeColor},   {Mode::Invert, UIColorMode::Light, pair.DarkModeColor},
      {static_cast<Mode>(9), UIColorMode::Light, DynamicColor::Magenta},
  };
  auto* r = MakeResponder(Preset::Surface1, Mode::Respect);
  for (const Case& c : cases) {
    // The global mode goes in before the response mode, so the colour read afterwards reflects
    // both.
    UITraits::SetColorMode(c.colorMode);
    r->SetResponseMode(c.mode);
    EXPECT_EQ(r->_image->color(), c.want) << static_cast<int>(c.mode) << " " << static_cast<int>(c.colorMode);
  }
}

// A responder applies its colour on enabling and on a real mode change. The count separates a
// skipped repeat from one that applied the same colour again, which the image alone could not
// show.
TEST_F(ColorModeTest, RespondersFollowModeChangesButNotRepeats) {
  auto* r = MakeResponder(Preset::TextPrimary, Mode::Respect);
  EXPECT_EQ(r->applied, 1);  // applied when enabled
  EXPECT_EQ(r->_image->color(), Color(0, 0, 0, 1));
  UITraits::UpdateColorMode(UIColorMode::Dark);
  EXPECT_EQ(r->_image->color(), Color(1, 1, 1, 1));
  UITraits::UpdateColorMode(UIColorMode::Dark);  // raised again, same mode
  EXPECT_EQ(r->applied, 2);
  r->SetEnabled(false);
  // A disabled responder no longer follows the mode, so the count stays at 2 and the image stays
  // white.
  UITraits::UpdateColorMode(UIColorMode::Light);
  EXPECT_EQ(r->applied, 2);
  r->SetUseOverrideColor(true);  // applied at once even while disabled
  // No override colour was given, so its default shows.
  EXPECT_EQ(r->_image->color(), DynamicColor::Magenta);

  auto* swapObject = engine::GameObject::Create("Swap");
  swapObject->SetActive(false);
  swapObject->AddComponent<engine::Image>();
  auto* swap = swapObject->AddComponent<ImageSwapColorModeResponder>();
  // The sprites are set before activation, which picks the first one. The mode has been Light
  // since the update above, so the sun comes first and the moon only after the next change.
  swap->lightModeSprite = "sun";
  swap->darkModeSprite = "moon";
  swapObject->SetActive(true);
  EXPECT_EQ(swap->image->sprite(), "sun");
  UITraits::UpdateColorMode(UIColorMode::Dark);
  EXPECT_EQ(swap->image->sprite(), "moon");
}

}  // namespace
}  // namespace Talvik::Shared
