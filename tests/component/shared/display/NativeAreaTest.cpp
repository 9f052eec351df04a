/*
 * Checks the JSON forms of the native area and size records, the test for a point inside an area,
 * the display settings' updates and the plugin that asks the host for the raw JSON. Empty text and
 * a JSON null give defaults or no value, depending on the reader, while text that does not fit the
 * record throws to the caller. Log captures pin the exact warnings, or their absence. For the
 * plugin a recording callback stands in the host's place, so the tests see both the answers and
 * the calls; the plugin keeps its host object between calls, so its fixture resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/io/JsonException.h"
#include "src/shared/display/DisplaySettings.h"
#include "src/shared/display/NativeArea.h"
#include "src/shared/display/NativeAreaPlugin.h"
#include "src/shared/display/NativeScreenSize.h"
#include "src/shared/display/ScreenSize.h"

namespace Talvik::Test {
namespace {

using namespace Shared;
using engine::LogCapture;
using engine::LogType;
using Strings = std::vector<std::string>;

// The values are read as floats: 1.5 is kept, but 1e39 lies beyond the largest float, about
// 3.4e38, and throws, as does a number in quotes.
TEST(NativeAreaTest, FromJsonMatchesKeysIgnoringCaseAndDefaultsToZeros) {
  struct Case {
    std::string json;
    NativeArea expected;
    // The full list of expected warnings, so an empty one demands silence.
    Strings warnings;
  };
  // The expected numbers run top, bottom, left, right. A key that is absent leaves zero, and an
  // unknown one is ignored.
  const Case cases[] = {
      {R"({"top": 40, "bottom": 20})", {40, 20, 0, 0}, {}},
      {R"({"Top": 1.5, "Bottom": 2, "Left": 3, "Right": 4, "Extra": "x"})", {1.5f, 2, 3, 4}, {}},
      {R"({"top": 8, "Top": 7})", {7, 0, 0, 0}, {}},  // the exact spelling wins
      {"{}", {}, {}},
      {"", {}, {"Native area JSON is null or empty. Using default values."}},
      {"null", {}, {"Failed to deserialize native area from JSON. Using default values."}},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps one case's warnings out of the next.
    LogCapture capture;
    EXPECT_EQ(NativeArea::FromJson(c.json), c.expected) << c.json;
    EXPECT_EQ(capture.Texts(LogType::Warning), c.warnings) << c.json;
  }
  // An optional without a value is treated like empty text.
  LogCapture capture;
  EXPECT_EQ(NativeArea::FromJson(std::optional<std::string_view>()), NativeArea());
  EXPECT_TRUE(capture.Contains("Native area JSON is null or empty. Using default values."));
  // Text that is not this record is the reader's error, for the caller to handle.
  for (const char* bad : {"{", "not json", "[1,2]", R"({"Top": "40"})", R"({"Top": 1e39})"})
    EXPECT_THROW(NativeArea::FromJson(std::string(bad)), engine::JsonException) << bad;
}

TEST(NativeAreaTest, TryFromJsonGivesNoneWithoutALogLine) {
  LogCapture capture;
  // Having no value lets a caller tell "nothing sent" from an area of zeros, which FromJson
  // cannot.
  EXPECT_FALSE(NativeArea::TryFromJson("").has_value());
  EXPECT_FALSE(NativeArea::TryFromJson("null").has_value());
  EXPECT_EQ(NativeArea::TryFromJson(R"({"left": 5})"), NativeArea(0, 0, 5, 0));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(NativeAreaTest, JsonRoundTripAndContainsPosition) {
  NativeArea area(10, 20, 30, 40);
  // Pins the spelling and order of the keys; whole numbers are written without a decimal point.
  EXPECT_EQ(area.ToJson(), R"({"Top":10,"Bottom":20,"Left":30,"Right":40})");
  EXPECT_EQ(NativeArea::FromJson(area.ToJson()), area);

  NativeArea tens(10, 10, 10, 10);
  EXPECT_FALSE(tens.ContainsPosition(10, 10, 100, 100));  // on the edge
  EXPECT_TRUE(tens.ContainsPosition(11, 11, 100, 100));
  // Insets of 10 on a 100 by 100 screen leave 10 to 90, edges excluded. Here x is inside at 89.5,
  // but y lies on the edge at 90.
  EXPECT_FALSE(tens.ContainsPosition(89.5f, 90, 100, 100));
  EXPECT_TRUE(tens.ContainsPosition(89.5f, 89.5f, 100, 100));
  // Top counts from the upper edge, y grows upward.
  NativeArea notch(50, 0, 0, 0);
  // A top inset of 50 takes the upper half, so the area ends at y = 100 - 50 = 50: 5 is inside and
  // 60 is not.
  EXPECT_TRUE(notch.ContainsPosition(5, 5, 100, 100));
  EXPECT_FALSE(notch.ContainsPosition(5, 60, 100, 100));
}

TEST(NativeScreenSizeTest, FromJsonAndToJson) {
  EXPECT_EQ(NativeScreenSize::FromJson(R"({"Width": 1080, "Height": 2400})"), NativeScreenSize(1080, 2400));
  EXPECT_EQ(NativeScreenSize::FromJson(R"({"width": 720})"), NativeScreenSize(720, 0));
  EXPECT_EQ(NativeScreenSize(1080, 2400).ToJson(), R"({"Width":1080,"Height":2400})");
  {
    // One capture spans both calls, so the warnings are compared in the order they were raised.
    LogCapture capture;
    EXPECT_EQ(NativeScreenSize::FromJson(""), NativeScreenSize());
    EXPECT_EQ(NativeScreenSize::FromJson("null"), NativeScreenSize());
    EXPECT_EQ(capture.Texts(LogType::Warning),
              (Strings{"Native screen size JSON is null or empty. Using default values.",
                       "Failed to deserialize native screen size from JSON. Using default values."}));
  }
  // Sizes are whole 32-bit numbers: 10.5 has a fraction, and 3000000000 is above the limit of
  // 2147483647.
  for (const char* bad : {"{", R"({"Width": 10.5})", R"({"Width": 3000000000})"})
    EXPECT_THROW(NativeScreenSize::FromJson(std::string(bad)), engine::JsonException) << bad;
}

TEST(ScreenSizeTest, ExactNamesEqualityHashAndText) {
  auto size = ScreenSize::CreateFromJSON(R"({"width": 1280, "height": 720})");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->ToString(), "width: 1280, height: 720");
  // The width is weighted, 1280 * 31 + 720 = 40400, so swapping the sides gives another hash: 720
  // * 31 + 1280 = 23600.
  EXPECT_EQ(size->GetHashCode(), 1280 * 31 + 720);
  // Unlike the two native records, this one matches names exactly. "Width" is passed over and the
  // width stays 0, yet a value is still returned.
  EXPECT_EQ(ScreenSize::CreateFromJSON(R"({"Width": 1280})")->width, 0);
  EXPECT_FALSE(ScreenSize::CreateFromJSON("").has_value());
  EXPECT_FALSE(ScreenSize::CreateFromJSON("null").has_value());
  // Valid JSON, but a bare number is not an object, so it throws where null gives no value.
  EXPECT_THROW(ScreenSize::CreateFromJSON("7"), engine::JsonException);
  ScreenSize a{1280, 720}, b{1280, 720}, c{720, 1280};
  EXPECT_TRUE(a.Equals(b));
  EXPECT_FALSE(a.Equals(c));
  // The hash wraps as 32-bit arithmetic does, with no overflow.
  ScreenSize huge{2147483647, 2147483647};
  // Worked out unsigned because signed overflow is undefined in C++. The sum is (2^31 - 1) * 32 =
  // 2^36 - 32, which wraps to -32.
  EXPECT_EQ(huge.GetHashCode(), static_cast<std::int32_t>(2147483647u * 31u + 2147483647u));
}

class DisplaySettingsTest : public SettingsStoresTest {};

TEST_F(DisplaySettingsTest, UpdatesLogAndStore) {
  LogCapture capture;
  DisplaySettings::UpdateRequestedExternalDisplayScreenSize(ScreenSize{1920, 1080});
  DisplaySettings::UpdateExternalDisplayMirrorMode(true);
  // Mirror mode is switched on and then off, so the stored value checked below shows that the last
  // update stands.
  DisplaySettings::UpdateExternalDisplayMirrorMode(false);
  EXPECT_EQ(capture.Texts(), (Strings{"Requested external display screen size changed: width: 1920, height: 1080",
                                      "External display mirror mode changed: True",
                                      "External display mirror mode changed: False"}));
  EXPECT_EQ(DisplaySettings::RequestedExternalDisplayScreenSize(), (ScreenSize{1920, 1080}));
  EXPECT_FALSE(DisplaySettings::ExternalDisplayMirrorMode());
}

class NativeAreaPluginTest : public ComponentTest {
 protected:
  void TearDown() override {
    // Drops the kept host object, so the next test fetches its own and does not reuse a handle
    // from a callback that is gone.
    NativeAreaPlugin::Reset();
    ComponentTest::TearDown();
  }
};

TEST_F(NativeAreaPluginTest, AsksTheUiPluginFetchedOnceThroughGetInstance) {
  std::vector<engine::HostCall> calls;
  // Records each call, then answers by method name. The object handle 5 is arbitrary and is looked
  // for again below; the gesture area gets null, which the plugin turns into no value.
  engine::HostPlugin::SetCallback([&](const engine::HostCall& call) {
    calls.push_back(call);
    if (call.method == "getInstance") return engine::HostValue::Object(5);
    if (call.method == "getSafeArea") return engine::HostValue::String(R"({"Top":96})");
    if (call.method == "getScreenSize") return engine::HostValue::String(R"({"Width":1080,"Height":2400})");
    return engine::HostValue::Null();
  });
  EXPECT_EQ(NativeAreaPlugin::GetSafeArea(), R"({"Top":96})");
  EXPECT_EQ(NativeAreaPlugin::GetSystemGestureArea(), std::nullopt);
  EXPECT_EQ(NativeAreaPlugin::GetScreenSize(), R"({"Width":1080,"Height":2400})");
  // Three questions and one getInstance: the object is fetched for the first question and reused
  // for the others.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].className, "com.talvik.unity.apps.golf.UIUnityPlugin");
  EXPECT_TRUE(calls[0].isStatic);
  EXPECT_EQ(calls[0].method, "getInstance");
  const char* methods[] = {"getSafeArea", "getSystemGestureArea", "getScreenSize"};
  for (int i = 0; i < 3; ++i) {
    // Offset by one to skip the getInstance call at index 0.
    EXPECT_EQ(calls[i + 1].method, methods[i]);
    EXPECT_EQ(calls[i + 1].instance, 5);
    EXPECT_TRUE(calls[i + 1].args.empty());
  }
}

TEST_F(NativeAreaPluginTest, AMissingHostClassIsTheCallersError) {
  // With no callback the host cannot supply the class, and the exception passes through the plugin
  // unchanged.
  engine::HostPlugin::SetCallback(nullptr);
  EXPECT_THROW(NativeAreaPlugin::GetSafeArea(), engine::HostCallException);
}

}  // namespace
}  // namespace Talvik::Test
