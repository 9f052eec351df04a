/*
 * Drives the static UITraits update calls and checks what they log, store and send to subscribers.
 * Colour mode and display scales are stored and raised as old and new value. Safe area, gesture
 * area and screen size arrive as JSON text that is logged and parsed only for listeners, while the
 * right-to-left flag is passed on as it is. Each test subscribes before it updates, because events
 * reach only the listeners present at that moment.
 */
#include "src/shared/ui/UITraits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/io/JsonException.h"

namespace Talvik::Test {
namespace {

using namespace Shared;
using engine::LogCapture;
using engine::LogType;
using Strings = std::vector<std::string>;

class UITraitsTest : public SettingsStoresTest {};

// Nothing filters out repeats: the second Dark still raises (Dark,Dark) and logs again. The first
// scale event likewise has 1.3 on both sides.
TEST_F(UITraitsTest, StoredValuesLogAndRaiseOnEveryUpdate) {
  Strings events;
  Subscription colour(UITraits::ColorModeChanged(), [&](const auto& e) { events.push_back(ChangeText("Colour", e)); });
  Subscription one(UITraits::DisplayOneScaleChanged(), [&](const auto& e) { events.push_back(ChangeText("One", e)); });
  LogCapture capture;
  UITraits::UpdateColorMode(UIColorMode::Dark);
  UITraits::UpdateColorMode(UIColorMode::Dark);
  UITraits::UpdateDisplayOneScale(1.3f);
  // A small scale such as 0.1 is passed on as given, without being raised to a minimum.
  UITraits::UpdateDisplayOneScale(0.1f);
  UITraits::UpdateDisplayTwoScale(2.25f);  // nobody listens: stored and logged
  EXPECT_EQ(events, (Strings{"Colour(Light,Dark)", "Colour(Dark,Dark)", "One(1.3,1.3)", "One(1.3,0.1)"}));
  EXPECT_EQ(capture.Texts(LogType::Info),
            (Strings{"Color mode updated: Dark", "Color mode updated: Dark", "Display One scale changed: 1.3",
                     "Display One scale changed: 0.1", "Display Two scale changed: 2.25"}));
  // 2.25 is exact in binary, so plain equality works here.
  EXPECT_EQ(UITraits::DisplayTwoScale(), 2.25f);
  EXPECT_FALSE(UITraitExtensions::IsLightMode(UITraits::ColorMode()));
  EXPECT_TRUE(UITraitExtensions::IsLightMode(UIColorMode::Light));
}

TEST_F(UITraitsTest, RelayedValuesAreParsedOnlyWhenSomeoneListens) {
  LogCapture capture;
  // Not JSON at all, but nobody listens: nothing is parsed, so nothing fails.
  UITraits::UpdateSafeArea("{");
  UITraits::UpdateSystemGestureArea("{");
  UITraits::UpdateScreenSize("{");
  UITraits::UpdateRTL(true);
  EXPECT_EQ(capture.Texts(), (Strings{"Safe Area changed: {", "System Gesture Area changed: {",
                                      "Screen Size changed: {", "RTL changed: True"}));
}

TEST_F(UITraitsTest, AnUnreadableSafeAreaKeepsTheListenersArea) {
  std::vector<NativeArea> areas;
  Subscription safe(UITraits::SafeAreaChanged(), [&](const NativeArea& a) { areas.push_back(a); });
  // Sides absent from the JSON become 0, which gives NativeArea(96, 48, 0, 0).
  UITraits::UpdateSafeArea(R"({"Top": 96, "Bottom": 48})");
  LogCapture capture;
  UITraits::UpdateSafeArea("");
  UITraits::UpdateSafeArea("null");
  // Truncated JSON throws instead of warning, and like the two empty inputs it raises no event, so
  // `areas` keeps its single entry.
  EXPECT_THROW(UITraits::UpdateSafeArea("{\"Top\":"), engine::JsonException);
  EXPECT_EQ(areas, (std::vector<NativeArea>{NativeArea(96, 48, 0, 0)}));
  EXPECT_EQ(capture.Texts(LogType::Warning),
            (Strings{"Safe area JSON is null or empty. Keeping the current safe area.",
                     "Safe area JSON is null or empty. Keeping the current safe area."}));
}

// Unlike the safe area, empty text and "null" do raise an event here, carrying a zeroed value, so
// listeners lose the earlier 24s and 1080 x 2400.
TEST_F(UITraitsTest, GestureAreaAndScreenSizeReachListenersAsZerosWhenEmpty) {
  std::vector<NativeArea> gestures;
  std::vector<NativeScreenSize> sizes;
  std::vector<bool> rtl;
  Subscription gesture(UITraits::SystemGestureAreaChanged(), [&](const NativeArea& a) { gestures.push_back(a); });
  Subscription screen(UITraits::ScreenSizeChanged(), [&](const NativeScreenSize& s) { sizes.push_back(s); });
  Subscription flag(UITraits::RTLChanged(), [&](bool on) { rtl.push_back(on); });
  UITraits::UpdateSystemGestureArea(R"({"left": 24, "right": 24})");
  UITraits::UpdateSystemGestureArea("");
  UITraits::UpdateScreenSize(R"({"width": 1080, "height": 2400})");
  UITraits::UpdateScreenSize("null");
  UITraits::UpdateRTL(false);
  // Sending the same flag twice gives two events.
  UITraits::UpdateRTL(false);
  EXPECT_EQ(gestures, (std::vector<NativeArea>{NativeArea(0, 0, 24, 24), NativeArea()}));
  EXPECT_EQ(sizes, (std::vector<NativeScreenSize>{NativeScreenSize(1080, 2400), NativeScreenSize()}));
  EXPECT_EQ(rtl, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace Talvik::Test
