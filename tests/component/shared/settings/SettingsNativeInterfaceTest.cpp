/*
 * Plays a fixed sequence of host messages against a scene object named "Settings" and checks what
 * each one does to the log, the stored settings and the raised events. A table holds the messages
 * with their expected results, StoreState reads the stores as text, and EventLog listens to the
 * events. Check ties them together: it takes the state, sends one message, then compares all
 * three. The stores are shared and keep their values between messages, so the cases only hold in
 * the order written. Further tests check the handler table itself and that the settings object
 * survives a scene change.
 */
#include "src/shared/settings/SettingsNativeInterface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "component/shared/settings/SettingsStoresFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/scenes/Scenes.h"
#include "src/shared/host/Locale.h"

namespace Talvik::Test {
namespace {

using namespace Shared;
using engine::LogType;
using Strings = std::vector<std::string>;
using State = std::map<std::string, std::string>;

// Every value the settings messages can change, as text.
State StoreState() {
  // The snapshot covers all the stores, not just the one a message is aimed at, so comparing it
  // before and after also shows a value that changed by accident. The "ForNextHole" modes have
  // keys of their own because a message can move them while PuttMode stays as it is. A new setting
  // needs an entry here before a case can list it under its changes.
  const ScreenSize& size = DisplaySettings::RequestedExternalDisplayScreenSize();
  return {
      {"MeasurementUnitType", ValueText(Measurement::MeasurementUnitType())},
      {"DistanceUnitType", ValueText(Measurement::DistanceUnitType())},
      {"PuttingDistanceUnitType", ValueText(Measurement::PuttingDistanceUnitType())},
      {"ElevationUnitType", ValueText(Measurement::ElevationUnitType())},
      {"SpeedUnitType", ValueText(Measurement::SpeedUnitType())},
      {"AirDensity", ValueText(EnvironmentSettings::AirDensity())},
      {"StimpSpeed", ValueText(EnvironmentSettings::StimpSpeed())},
      {"WindConditions", ValueText(EnvironmentSettings::WindConditions())},
      {"PuttMode", ValueText(GameSettings::PuttMode())},
      {"PuttModeForNextHole", ValueText(GameSettings::PuttModeForNextHole())},
      {"GimmeMode", ValueText(GameSettings::GimmeMode())},
      {"ChipMode", ValueText(GameSettings::ChipMode())},
      {"ChipModeForNextHole", ValueText(GameSettings::ChipModeForNextHole())},
      {"SoundEnabled", ValueText(GameSettings::SoundEnabled())},
      {"TurnOrderMode", ValueText(GameSettings::TurnOrderMode())},
      {"ColorMode", ValueText(UITraits::ColorMode())},
      {"DisplayOneScale", ValueText(UITraits::DisplayOneScale())},
      {"DisplayTwoScale", ValueText(UITraits::DisplayTwoScale())},
      {"MirrorMode", ValueText(DisplaySettings::ExternalDisplayMirrorMode())},
      {"RequestedSize", size.ToString()},
      {"DisplayOffset", ValueText(DisplayOffsetSettings::GetDisplayOffsetValue())},
  };
}

// The order is top, bottom, left, right, without names, and the expected event texts depend on it:
// {"top": 40, "bottom": 20} must come out as "40,20,0,0".
std::string AreaText(const NativeArea& a) {
  return ValueText(a.Top) + "," + ValueText(a.Bottom) + "," + ValueText(a.Left) + "," + ValueText(a.Right);
}

// Records every event the messages can raise, in order, as text.
class EventLog {
 public:
  // Check clears and reads this list directly. It stands before the subscriptions, so it is
  // constructed before them and destroyed after them, and a handler has a live list to write to
  // for as long as its subscription exists.
  Strings events;

 private:
  void Add(std::string text) { events.push_back(std::move(text)); }
  // The return type is deduced from the body, so this helper has to stay above the constructor
  // that calls it.
  auto Push(const char* name) {
    // The generic lambda fits any event that passes old and new value together, whatever their
    // type: Push("DistanceUnitTypeChanged") on a change from Meters to Yards adds
    // "DistanceUnitTypeChanged(Meters,Yards)". It keeps the bare name pointer, so the name must
    // outlive the log, as a string literal does. It also keeps this, so the log has to stay at the
    // address where it was built.
    return [this, name](const auto& e) { Add(ChangeText(name, e)); };
  }

 public:
  // All handlers append to the one list, which keeps the order between different events as well as
  // within one. Events that pass a plain value or nothing get their own lambda, because Push
  // expects an argument with an old and a new value. Members are initialised in the order of their
  // declaration, so keep this list and the declarations below in the same order.
  EventLog()
      : _measurement(Measurement::MeasurementUnitTypeChanged(), Push("MeasurementUnitTypeChanged")),
        _distance(Measurement::DistanceUnitTypeChanged(), Push("DistanceUnitTypeChanged")),
        _putting(Measurement::PuttingDistanceUnitTypeChanged(), Push("PuttingDistanceUnitTypeChanged")),
        _elevation(Measurement::ElevationUnitTypeChanged(), Push("ElevationUnitTypeChanged")),
        _speed(Measurement::SpeedUnitTypeChanged(), Push("SpeedUnitTypeChanged")),
        _putt(GameSettings::PuttModeChanged(), Push("PuttModeChanged")),
        _gimme(GameSettings::GimmeModeChanged(), Push("GimmeModeChanged")),
        _chip(GameSettings::ChipModeChanged(), Push("ChipModeChanged")),
        _order(GameSettings::TurnOrderChanged(), Push("TurnOrderChanged")),
        _sound(GameSettings::SoundEnabledChanged(), Push("SoundEnabledChanged")),
        _colour(UITraits::ColorModeChanged(), Push("ColorModeChanged")),
        _one(UITraits::DisplayOneScaleChanged(), Push("DisplayOneScaleChanged")),
        _two(UITraits::DisplayTwoScaleChanged(), Push("DisplayTwoScaleChanged")),
        _air(EnvironmentSettings::OnAirDensityChanged(), [this](float v) { Add("OnAirDensityChanged(" + ValueText(v) + ")"); }),
        _stimp(EnvironmentSettings::OnStimpSpeedChanged(),
               [this](float v) { Add("OnStimpSpeedChanged(" + ValueText(v) + ")"); }),
        _wind(EnvironmentSettings::OnWindConditionsChanged(),
              [this](WindConditions c) { Add("OnWindConditionsChanged(" + ValueText(c) + ")"); }),
        _offset(DisplayOffsetSettings::DisplayOffsetChanged(), [this] { Add("DisplayOffsetChanged"); }),
        _language(Locale::OnSystemLanguageChanged(), [this] { Add("OnSystemLanguageChanged"); }),
        _gesture(UITraits::SystemGestureAreaChanged(),
                 [this](const NativeArea& a) { Add("SystemGestureAreaChanged(" + AreaText(a) + ")"); }),
        _safe(UITraits::SafeAreaChanged(), [this](const NativeArea& a) { Add("SafeAreaChanged(" + AreaText(a) + ")"); }),
        _screen(UITraits::ScreenSizeChanged(), [this](const NativeScreenSize& s) {
          // With whole numbers std::to_string adds no decimals, which gives "1080x2400" for a
          // width of 1080 and a height of 2400.
          Add("ScreenSizeChanged(" + std::to_string(s.Width) + "x" + std::to_string(s.Height) + ")");
        }),
        _rtl(UITraits::RTLChanged(), [this](bool on) { Add("RTLChanged(" + ValueText(on) + ")"); }) {}

 private:

  // The template arguments are the event's parameter list and must match it: a
  // ValueChangedEventArgs reference for old and new value, one plain value, or nothing at all.
  Subscription<const ValueChangedEventArgs<MeasurementUnitType>&> _measurement;
  // Putting distances use the same enum as ordinary distances, so the two differ in the log only
  // by the event name.
  Subscription<const ValueChangedEventArgs<DistanceUnitType>&> _distance, _putting;
  Subscription<const ValueChangedEventArgs<ElevationUnitType>&> _elevation;
  Subscription<const ValueChangedEventArgs<SpeedUnitType>&> _speed;
  Subscription<const ValueChangedEventArgs<bool>&> _putt, _gimme, _chip;
  Subscription<const ValueChangedEventArgs<GameSettings::TurnOrder>&> _order;
  Subscription<const ValueChangedEventArgs<bool>&> _sound;
  Subscription<const ValueChangedEventArgs<UIColorMode>&> _colour;
  Subscription<const ValueChangedEventArgs<float>&> _one, _two;
  // These events pass the new value alone, so their text has one value, as in
  // "OnAirDensityChanged(1.2)", and the old value can only be checked through the state.
  Subscription<float> _air, _stimp;
  Subscription<WindConditions> _wind;
  // With no parameters there is nothing to print but the event's name. What the offset became
  // shows in the "DisplayOffset" entry of the state.
  Subscription<> _offset, _language;
  Subscription<const NativeArea&> _gesture, _safe;
  Subscription<const NativeScreenSize&> _screen;
  Subscription<bool> _rtl;
};

// Trailing members may be left out of a case and are then empty, which is a real expectation: no
// value may change and no event may be raised. The changes hold just the values that differ, not
// the whole state, while lines and events have to be complete.
struct MessageCase {
  const char* method;
  std::string argument;
  Strings lines;   // every log line, in order: "I:" info, "W:" warning, "E:" error ("E:*" any error text)
  State changes;   // values that differ afterwards
  Strings events;  // raised, in order
};

// One host session, in order: each case starts from the state the previous ones left.
const std::vector<MessageCase>& Session() {
  // Inserting, removing or moving a case can alter what later ones must expect.
  // "SetDistanceUnitType" with "1" goes from Meters to Yards, so " Yards " right after it expects
  // the event (Yards,Yards) and no changed value. Not all settings announce a repeat: the same air
  // density raises nothing. The inputs also pin down the parsing: enum names are trimmed but must
  // match in case, numbers may stand in for names, and a decimal comma is turned into a point
  // before parsing, so "1,2,3" is reported as "1.2.3".
  static const std::vector<MessageCase> cases = {
      {"SetMeasurementUnitType", "Statute",
       {"I:Received SetMeasurementUnitType message. id = Statute", "I:Measurement unit type changed: Statute"},
       {{"MeasurementUnitType", "Statute"}},
       {"MeasurementUnitTypeChanged(Metric,Statute)"}},
      {"SetMeasurementUnitType", "9",
       {"I:Received SetMeasurementUnitType message. id = 9", "I:Measurement unit type changed: 9"},
       {{"MeasurementUnitType", "9"}},
       {"MeasurementUnitTypeChanged(Statute,9)"}},
      {"SetMeasurementUnitType", "metric",
       {"I:Received SetMeasurementUnitType message. id = metric", "W:Cannot set MeasurementUnitType : Invalid enum."}},
      {"SetDistanceUnitType", "1",
       {"I:Received SetDistanceUnitType message. id = 1", "I:Distance unit type changed: Yards"},
       {{"DistanceUnitType", "Yards"}},
       {"DistanceUnitTypeChanged(Meters,Yards)"}},
      {"SetDistanceUnitType", " Yards ",
       {"I:Received SetDistanceUnitType message. id =  Yards ", "I:Distance unit type changed: Yards"},
       {},
       {"DistanceUnitTypeChanged(Yards,Yards)"}},
      {"SetDistanceUnitType", "Feet",
       {"I:Received SetDistanceUnitType message. id = Feet", "I:Invalid distance unit choice: Feet"}},
      {"SetDistanceUnitType", "-1",
       {"I:Received SetDistanceUnitType message. id = -1", "I:Invalid distance unit choice: -1"}},
      {"SetDistanceUnitType", "yards",
       {"I:Received SetDistanceUnitType message. id = yards", "W:Cannot set DistanceUnitType : Invalid enum."}},
      {"SetPuttingDistanceUnitType", "Inches",
       {"I:Received SetPuttingDistanceUnitType message. id = Inches", "I:Putting distance unit type changed: Inches"},
       {{"PuttingDistanceUnitType", "Inches"}},
       {"PuttingDistanceUnitTypeChanged(Meters,Inches)"}},
      {"SetPuttingDistanceUnitType", "3",
       {"I:Received SetPuttingDistanceUnitType message. id = 3", "I:Putting distance unit type changed: Inches"},
       {},
       {"PuttingDistanceUnitTypeChanged(Inches,Inches)"}},
      {"SetPuttingDistanceUnitType", "",
       {"I:Received SetPuttingDistanceUnitType message. id = ", "W:Cannot set PuttingDistanceUnitType : Invalid enum."}},
      {"SetElevationUnitType", "Centimeters",
       {"I:Received SetElevationUnitType message. id = Centimeters", "I:Invalid elevation unit choice: Centimeters"}},
      {"SetElevationUnitType", "-1",
       {"I:Received SetElevationUnitType message. id = -1", "I:Invalid elevation unit choice: -1"}},
      {"SetElevationUnitType", "2",
       {"I:Received SetElevationUnitType message. id = 2", "I:Elevation unit type changed: Feet"},
       {{"ElevationUnitType", "Feet"}},
       {"ElevationUnitTypeChanged(Meters,Feet)"}},
      {"SetElevationUnitType", "feet",
       {"I:Received SetElevationUnitType message. id = feet", "W:Cannot set ElevationUnitType : Invalid enum."}},
      {"SetSpeedUnitType", "MilesPerHour",
       {"I:Received SetSpeedUnitType message. id = MilesPerHour", "I:Speed unit type changed: MilesPerHour"},
       {{"SpeedUnitType", "MilesPerHour"}},
       {"SpeedUnitTypeChanged(MetersPerSecond,MilesPerHour)"}},
      {"SetSpeedUnitType", "2147483648",
       {"I:Received SetSpeedUnitType message. id = 2147483648", "W:Cannot set SpeedUnitType : Invalid enum."}},
      // The start value again: stored, but no change to raise.
      {"SetAirDensity", "1,225", {"I:Received SetAirDensity message. id = 1,225"}},
      {"SetAirDensity", "1,2",
       {"I:Received SetAirDensity message. id = 1,2"},
       {{"AirDensity", "1.2"}},
       {"OnAirDensityChanged(1.2)"}},
      {"SetAirDensity", "abc",
       {"I:Received SetAirDensity message. id = abc", "I:Cannot set SetAirDensity: Invalid value: abc"}},
      {"SetAirDensity", "1,2,3",
       {"I:Received SetAirDensity message. id = 1,2,3", "I:Cannot set SetAirDensity: Invalid value: 1.2.3"}},
      {"SetAirDensity", "NaN",
       {"I:Received SetAirDensity message. id = NaN", "I:Cannot set SetAirDensity: Invalid value: NaN"}},
      {"SetAirDensity", "1e999",
       {"I:Received SetAirDensity message. id = 1e999", "I:Cannot set SetAirDensity: Invalid value: 1e999"}},
      {"SetStimpSpeed", " 10.5 ",
       {"I:Received SetStimpSpeed message. value =  10.5 "},
       {{"StimpSpeed", "10.5"}},
       {"OnStimpSpeedChanged(10.5)"}},
      {"SetStimpSpeed", "Infinity",
       {"I:Received SetStimpSpeed message. value = Infinity", "I:Cannot set StimpSpeed: Invalid value: Infinity"}},
      {"SetStimpSpeed", "0", {"I:Received SetStimpSpeed message. value = 0", "I:Cannot set StimpSpeed: Invalid value: 0"}},
      {"SetStimpSpeed", "-3,5",
       {"I:Received SetStimpSpeed message. value = -3,5", "I:Cannot set StimpSpeed: Invalid value: -3.5"}},
      {"SetStimpSpeed", "9,5x",
       {"I:Received SetStimpSpeed message. value = 9,5x", "I:Cannot set StimpSpeed: Invalid value: 9.5x"}},
      {"SetWindConditions", "High",
       {"I:Received SetWindConditions message. id = High"},
       {{"WindConditions", "High"}},
       {"OnWindConditionsChanged(High)"}},
      {"SetWindConditions", "3", {"I:Received SetWindConditions message. id = 3"}},
      {"SetWindConditions", "strong",
       {"I:Received SetWindConditions message. id = strong",
        "W:Received invalid WindConditions from native interface: strong"}},
      {"SetChipMode", "true",
       {"I:Received ChipMode message. id = true"},
       {{"ChipMode", "True"}, {"ChipModeForNextHole", "True"}},
       {"ChipModeChanged(False,True)"}},
      {"SetChipMode", "yes", {"I:Received ChipMode message. id = yes", "W:Cannot set chip mode : Invalid bool."}},
      {"BatteryLevelUpdated", "0.8", {"I:Received BatteryLevelUpdated message. batteryLevel = 0.8"}},
      {"SetBatteryStatusType", "Charging", {"I:Received BatteryStatusType message. id = Charging"}},
      {"SetColorMode", "TRUE",
       {"I:Received SetColorMode message. value = TRUE", "I:Color mode updated: Light"},
       {},
       {"ColorModeChanged(Light,Light)"}},
      {"SetColorMode", "false",
       {"I:Received SetColorMode message. value = false", "I:Color mode updated: Dark"},
       {{"ColorMode", "Dark"}},
       {"ColorModeChanged(Light,Dark)"}},
      {"SetColorMode", "1", {"I:Received SetColorMode message. value = 1", "W:Cannot set ColorMode : Invalid bool."}},
      {"SetDisplayOneScale", "1,5",
       {"I:Received SetDisplayOneScale message. value = 1,5", "I:Display One scale changed: 1.5"},
       {{"DisplayOneScale", "1.5"}},
       {"DisplayOneScaleChanged(1.3,1.5)"}},
      {"SetDisplayOneScale", "big",
       {"I:Received SetDisplayOneScale message. value = big", "I:Cannot set DisplayOneScale: Invalid value."}},
      {"SetDisplayTwoScale", "0.75",
       {"I:Received SetDisplayTwoScale message. value = 0.75", "I:Display Two scale changed: 0.75"},
       {{"DisplayTwoScale", "0.75"}},
       {"DisplayTwoScaleChanged(1,0.75)"}},
      {"SetDisplayTwoScale", "-Infinity",
       {"I:Received SetDisplayTwoScale message. value = -Infinity", "I:Cannot set DisplayTwoScale: Invalid value."}},
      {"SetPuttingMode", "True",
       {"I:Received SetPuttingMode message. value = True"},
       {{"PuttMode", "True"}, {"PuttModeForNextHole", "True"}, {"GimmeMode", "True"}},
       {"PuttModeChanged(False,True)", "GimmeModeChanged(False,True)"}},
      {"SetPuttingModeForNextHole", "False",
       {"I:Received SetPuttingModeForNextHole message. value = False"},
       {{"PuttModeForNextHole", "False"}}},
      // Already on: no events, but the next hole takes putt mode again.
      {"SetPuttingMode", "true",
       {"I:Received SetPuttingMode message. value = true"},
       {{"PuttModeForNextHole", "True"}}},
      {"SetPuttingMode", "on",
       {"I:Received SetPuttingMode message. value = on", "W:Cannot set putting mode : Invalid bool."}},
      {"SetPuttingModeForNextHole", "",
       {"I:Received SetPuttingModeForNextHole message. value = ",
        "W:Cannot set putting mode for next hole : Invalid bool."}},
      {"SetExternalDisplayMirrorMode", "True",
       {"I:Received SetExternalDisplayMirrorMode message. value = True", "I:External display mirror mode changed: True"},
       {{"MirrorMode", "True"}}},
      {"SetExternalDisplayMirrorMode", "mirror",
       {"I:Received SetExternalDisplayMirrorMode message. value = mirror", "W:Cannot set mirror mode : Invalid bool."}},
      {"SetUnityViewDimensionsIntermediate", "{\"w\":1}",
       {"I:Received SetUnityViewDimensionsIntermediate message. value = {\"w\":1}"}},
      {"SetUnityViewDimensionsStationary", "x", {"I:Received SetUnityViewDimensionsStationary message. value = x"}},
      {"SetExternalDisplayScreenSize", R"({"width": 1280, "height": 720})",
       {R"(I:Received SetExternalDisplayScreenSize message. value = {"width": 1280, "height": 720})",
        "I:Requested external display screen size changed: width: 1280, height: 720"},
       {{"RequestedSize", "width: 1280, height: 720"}}},
      {"SetExternalDisplayScreenSize", "",
       {"I:Received SetExternalDisplayScreenSize message. value = ", "W:Received invalid screen size"}},
      {"SetExternalDisplayScreenSize", "null",
       {"I:Received SetExternalDisplayScreenSize message. value = null", "W:Received invalid screen size"}},
      // The reader's error escapes the handler; the dispatcher logs it and nothing changes.
      {"SetExternalDisplayScreenSize", "{\"width\": 1280",
       {"I:Received SetExternalDisplayScreenSize message. value = {\"width\": 1280", "E:*"}},
      {"SetExternalDisplayScreenSize", R"({"width": 1.5})",
       {R"(I:Received SetExternalDisplayScreenSize message. value = {"width": 1.5})", "E:*"}},
      {"SetExternalDisplayScreenSize", "[1280, 720]",
       {"I:Received SetExternalDisplayScreenSize message. value = [1280, 720]", "E:*"}},
      // Exact names only: other spellings leave the fields at 0.
      {"SetExternalDisplayScreenSize", R"({"Width": 800})",
       {R"(I:Received SetExternalDisplayScreenSize message. value = {"Width": 800})",
        "I:Requested external display screen size changed: width: 0, height: 0"},
       {{"RequestedSize", "width: 0, height: 0"}}},
      {"SetRightScreenOffset", "12.5",
       {"I:Received SetRightScreenOffset message. value = 12.5"},
       {{"DisplayOffset", "12.5"}},
       {"DisplayOffsetChanged"}},
      {"SetRightScreenOffset", "abc", {"I:Received SetRightScreenOffset message. value = abc"}},
      {"SetRightScreenOffset", "NaN", {"I:Received SetRightScreenOffset message. value = NaN"}},
      // Mode Right: the left offset is stored and announced, the value in force stays.
      {"SetLeftScreenOffset", "-4", {"I:Received SetLeftScreenOffset message. value = -4"}, {}, {"DisplayOffsetChanged"}},
      {"SetLeftScreenOffset", "", {"I:Received SetLeftScreenOffset message. value = "}},
      {"OnSystemLanguageChanged", "", {"I:Received OnSystemLanguageChanged message"}, {}, {"OnSystemLanguageChanged"}},
      {"SetSystemGestureArea", R"({"top": 40, "bottom": 20})",
       {"I:Received SetSystemGestureArea message", R"(I:System Gesture Area changed: {"top": 40, "bottom": 20})"},
       {},
       {"SystemGestureAreaChanged(40,20,0,0)"}},
      {"SetSystemGestureArea", "",
       {"I:Received SetSystemGestureArea message", "I:System Gesture Area changed: ",
        "W:Native area JSON is null or empty. Using default values."},
       {},
       {"SystemGestureAreaChanged(0,0,0,0)"}},
      {"SetSafeArea", R"({"Top": 96, "Bottom": 48, "Left": 0, "Right": 0})",
       {"I:Received SetSafeArea message", R"(I:Safe Area changed: {"Top": 96, "Bottom": 48, "Left": 0, "Right": 0})"},
       {},
       {"SafeAreaChanged(96,48,0,0)"}},
      // No area in the text: the listeners keep the one they have.
      {"SetSafeArea", "",
       {"I:Received SetSafeArea message", "I:Safe Area changed: ",
        "W:Safe area JSON is null or empty. Keeping the current safe area."}},
      {"SetSafeArea", "null",
       {"I:Received SetSafeArea message", "I:Safe Area changed: null",
        "W:Safe area JSON is null or empty. Keeping the current safe area."}},
      {"SetSafeArea", "{\"Top\": ", {"I:Received SetSafeArea message", "I:Safe Area changed: {\"Top\": ", "E:*"}},
      {"SetScreenSize", R"({"Width": 1080, "Height": 2400})",
       {R"(I:Received SetScreenSize message. Value = {"Width": 1080, "Height": 2400})",
        R"(I:Screen Size changed: {"Width": 1080, "Height": 2400})"},
       {},
       {"ScreenSizeChanged(1080x2400)"}},
      {"ToggleSounds", "True",
       {"I:Received ToggleSounds message. value = True"},
       {{"SoundEnabled", "True"}},
       {"SoundEnabledChanged(False,True)"}},
      {"ToggleSounds", "maybe",
       {"I:Received ToggleSounds message. value = maybe", "W:Cannot set sound enabled : Invalid bool."}},
      {"SetTurnOrderMode", "PuttOut",
       {"I:Received SetTurnOrderMode message. value = PuttOut"},
       {{"TurnOrderMode", "PuttOut"}},
       {"TurnOrderChanged(Traditional,PuttOut)"}},
      {"SetTurnOrderMode", "puttout",
       {"I:Received SetTurnOrderMode message. value = puttout", "W:Cannot set TurnOderMode : Invalid enum: puttout"}},
      {"SetRTL", "true", {"I:RTL changed: True"}, {}, {"RTLChanged(True)"}},
      {"SetRTL", "rtl", {}},
  };
  // The table is a static local, built on the first call and then shared by both session tests, so
  // the returned reference stays valid between them.
  return cases;
}

// Puts the level in front of the text, so one string comparison covers both and a warning logged
// as info fails the case. The order of the lines is kept.
Strings TaggedLines(const std::vector<engine::LogLine>& lines) {
  Strings out;
  for (const auto& line : lines) {
    // Everything that is neither info nor warning is tagged as an error, so a further log type
    // would also match "E:*".
    const char* tag = line.type == LogType::Info ? "I:" : line.type == LogType::Warning ? "W:" : "E:";
    out.push_back(tag + line.text);
  }
  return out;
}

// Works on its own copy, so the caller's snapshot stays as it was. A key that StoreState doesn't
// produce is inserted as a new entry, so a misspelt name in a case makes the comparison fail
// instead of being ignored.
State Apply(State state, const State& changes) {
  for (const auto& [key, value] : changes) state[key] = value;
  return state;
}

// The session runs once in each of two tests and both times expects to begin at Metric, Meters, a
// density of 1.225 and so on. The stores therefore have to be back at their start values whenever
// a test of this fixture begins.
class SettingsMessagesTest : public SettingsStoresTest {
 protected:
  // The ASSERT inside needs a function returning void, and when it fails it ends this helper, not
  // the test that called it.
  void StartSettingsScene() {
    // The scene has to be registered before Start can be given its name. The object's name is the
    // address the messages are sent to, so it must stay the same as the target used in Check.
    engine::SceneManager::RegisterScene("SettingsOnly", [](engine::Scene&) {
      engine::GameObject::Create("Settings")->AddComponent<SettingsNativeInterface>();
    });
    ASSERT_TRUE(engine::Runtime::Start("SettingsOnly"));
    // This frame runs before a test creates its EventLog or Check opens a capture, so whatever
    // start-up logs or raises isn't counted against the first case.
    Frames(1);
  }

  // One case: its log lines, the store values it changes and the events it raises.
  void Check(const MessageCase& c, EventLog& log, bool throughDispatch) {
    // Many cases run in a single test, so each failure has to say which message and argument it
    // belongs to.
    SCOPED_TRACE(std::string(c.method) + " '" + c.argument + "'");
    // The baseline is the state as it really is, not the sum of the earlier expectations, so a
    // wrong value left by one case isn't reported again as a changed value by all that follow.
    State before = StoreState();
    // One log serves the whole session, so events of the previous case must go before this message
    // is sent.
    log.events.clear();
    // Opened after the snapshot and before the message, so the lines counted are those logged from
    // here on, not any from reading the stores.
    engine::LogCapture capture;
    if (throughDispatch) {
      // Enqueue only leaves the message waiting; the frame that follows lets it be handled, and
      // without it the checks would see no effect.
      engine::HostMessages::Enqueue("Settings", c.method, c.argument);
      Frames(1);
    } else {
      // No frame follows here, so the handler must have done all its work by the time Deliver
      // returns.
      engine::HostMessages::Deliver("Settings", c.method, c.argument);
    }
    // Copied before the stores are read again below, so that reading can't add lines to the
    // comparison.
    Strings lines = TaggedLines(capture.Lines());
    // The loop uses one index for both lists, so their lengths must agree first. A mismatch leaves
    // Check at once, skipping the state and event checks, and the session goes on with the next
    // case.
    ASSERT_EQ(lines.size(), c.lines.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The wording of a reader's error is left open and only its level is checked. Searching
      // backwards from position 0 can match nowhere but at the start, so an "E:" line gives 0 and
      // any other gives npos.
      if (c.lines[i] == "E:*")
        EXPECT_EQ(lines[i].rfind("E:", 0), 0u) << lines[i];
      else
        EXPECT_EQ(lines[i], c.lines[i]);
    }
    // Comparing the whole maps checks both directions: the listed values must have changed as
    // stated and the rest must be untouched.
    EXPECT_EQ(StoreState(), Apply(before, c.changes));
    // The order counts too: switching putting mode on must raise PuttModeChanged before
    // GimmeModeChanged.
    EXPECT_EQ(log.events, c.events);
  }
};

TEST_F(SettingsMessagesTest, HostSessionThroughTheMessageQueue) {
  StartSettingsScene();
  EventLog log;
  for (const auto& c : Session()) Check(c, log, true);
}

// The same session handed to the object at once, without the queue.
TEST_F(SettingsMessagesTest, HostSessionDeliveredDirectly) {
  // The expectations are the same as with the queue, so broken JSON must end in a logged error
  // here as well, not in an exception that leaves Deliver.
  StartSettingsScene();
  EventLog log;
  for (const auto& c : Session()) Check(c, log, false);
}

// The names are compared by position, so this list follows the order of the handler table, and a
// new handler has to be added here at the same place.
TEST_F(SettingsMessagesTest, EveryMessageHasAHandler) {
  const char* names[] = {"SetMeasurementUnitType", "SetDistanceUnitType", "SetPuttingDistanceUnitType",
                         "SetElevationUnitType", "SetSpeedUnitType", "SetAirDensity", "SetWindConditions",
                         "SetChipMode", "BatteryLevelUpdated", "SetBatteryStatusType", "SetColorMode",
                         "SetDisplayOneScale", "SetDisplayTwoScale", "SetPuttingMode", "SetPuttingModeForNextHole",
                         "SetStimpSpeed", "SetExternalDisplayMirrorMode", "SetUnityViewDimensionsIntermediate",
                         "SetUnityViewDimensionsStationary", "SetExternalDisplayScreenSize", "SetRightScreenOffset",
                         "SetLeftScreenOffset", "OnSystemLanguageChanged", "SetSystemGestureArea", "SetSafeArea",
                         "SetScreenSize", "ToggleSounds", "SetTurnOrderMode", "SetRTL"};
  StartSettingsScene();
  auto* settings = engine::GameObject::Find("Settings")->GetComponent<SettingsNativeInterface>();
  const auto& entries = settings->Messages()->Entries();
  // Equal sizes are required before the loop, which indexes both lists; this also catches a
  // handler that is missing from the names above.
  ASSERT_EQ(entries.size(), std::size(names));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, names[i]);
}

TEST_F(SettingsMessagesTest, TheFirstSceneCarriesTheSettingsObjectAcrossSceneChanges) {
  // The real scenes must be registered before Start, which is given the name of the first one.
  Scenes::RegisterAll();
  ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
  // The second scene creates nothing, so a "Settings" object found after the switch must have been
  // carried over from the first.
  engine::SceneManager::RegisterScene("NextScene", [](engine::Scene&) {});
  Frames(1);
  engine::SceneManager::LoadScene("NextScene");
  Frames(2);
  auto* settings = engine::GameObject::Find("Settings");
  // Stops the test here if the object is gone, since the next check goes through the pointer.
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->GetComponent<SettingsNativeInterface>(), nullptr);
  // Finding the object isn't enough; it must still receive messages after the switch. The distance
  // unit starts as Meters, so Yards at the end can't be a leftover default.
  engine::HostMessages::Enqueue("Settings", "SetDistanceUnitType", "Yards");
  Frames(1);
  EXPECT_EQ(Measurement::DistanceUnitType(), DistanceUnitType::Yards);
}

}  // namespace
}  // namespace Talvik::Test
