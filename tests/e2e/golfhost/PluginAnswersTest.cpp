#include "host/PluginAnswers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace golfhost {
namespace {

// A null pointer becomes TALVIK_NULL instead of a string without text. The value only borrows the
// pointer, so the text must outlive the call; the string literals used here do.
talvik_value Str(const char* text) {
  talvik_value v{};
  v.type = text ? TALVIK_STRING : TALVIK_NULL;
  v.string = text;
  return v;
}
talvik_value Int(std::int32_t i) {
  talvik_value v{};
  v.type = TALVIK_INT;
  v.integer = i;
  return v;
}
talvik_value Float(float f) {
  talvik_value v{};
  v.type = TALVIK_FLOAT;
  v.number = f;
  return v;
}

class PluginAnswersTest : public testing::Test {
 protected:
  // _posted is declared after _answers and so is constructed later. The sink may therefore run
  // only once the fixture is complete, not while PluginAnswers is being built.
  PluginAnswersTest() : _answers(Keys(), StringTable({{"lbl_yard", "yd"}, {"hole", "Hole %d of %s"}}), [this](const Notification& n) { _posted.push_back(n); }) {}

  // Static because it runs in the initializer list, before the fixture's members exist.
  static KeyFile Keys() {
    // One file per test: ctest runs the tests of this fixture in parallel processes.
    auto path = test::TempFolder() / "plugin-keys.json";
    test::WriteFile(path, R"({"assets://TargetRange/Sample/Hole01.zip": "s3cret-pass"})");
    return KeyFile::Load(path);
  }

  // Sends one call through the C callback. An instance of 0 means no object, which suits static
  // calls and constructors.
  talvik_call_result Call(const char* className, const char* method, std::vector<talvik_value> args,
                          talvik_value_type expected, std::int64_t instance = 0, bool isStatic = false) {
    // The arguments move into a member so that the pointer in the call struct refers to storage
    // that outlasts this function. An empty list is passed as null with a count of 0.
    _args = std::move(args);
    talvik_call call{className, method, isStatic ? 1 : 0, instance, _args.empty() ? nullptr : _args.data(),
                     static_cast<std::int32_t>(_args.size()), expected};
    // Zeroed first, so answered and error have known values even if the callback left them alone.
    talvik_call_result result{};
    PluginAnswers::Callback(&_answers, &call, &result);
    return result;
  }

  // Gets the object handle through the static getInstance, as a caller would, and checks that it
  // is not 0, the value used for "no object".
  std::int64_t Instance(const char* className) {
    talvik_call_result r = Call(className, "getInstance", {}, TALVIK_OBJECT, 0, true);
    EXPECT_EQ(r.answered, 1) << className;
    EXPECT_EQ(r.value.type, TALVIK_OBJECT);
    EXPECT_NE(r.value.object, 0);
    return r.value.object;
  }

  // The nested Instance call finishes before the outer Call stores its own arguments, so sharing
  // _args does no harm. The text is copied into a std::string because the returned pointer is
  // promised only until the next call.
  std::string StringAnswer(const char* className, const char* method, std::vector<talvik_value> args) {
    talvik_call_result r = Call(className, method, std::move(args), TALVIK_STRING, Instance(className));
    EXPECT_EQ(r.answered, 1) << method << ": " << (r.error ? r.error : "");
    EXPECT_EQ(r.value.type, TALVIK_STRING) << method;
    return r.value.type == TALVIK_STRING ? r.value.string : "";
  }

  PluginAnswers _answers;
  std::vector<Notification> _posted;
  // Holds the arguments of the latest call; the next Call replaces them, including the one made
  // inside Instance.
  std::vector<talvik_value> _args;
};

// Ten calls are made but eight lines are expected: getInstance and the post on the notification
// plugin are both left out. The getInstance calls hidden inside StringAnswer and Instance are
// echoed for the other plugins.
TEST_F(PluginAnswersTest, ShowCallsEchoesEveryCallButNotificationsAndPasswords) {
  std::vector<std::string> lines;
  _answers.SetCallEcho([&](const std::string& line) { lines.push_back(line); });
  const std::int64_t fragment = Call(PluginAnswers::ClubTrackFragmentClass, "<init>", {}, TALVIK_OBJECT).value.object;
  Call(PluginAnswers::ClubTrackFragmentClass, "onUnityInitialized", {Str("")}, TALVIK_VOID, fragment);
  StringAnswer(PluginAnswers::LocalizationClass, "getLocalizedStringFloatParam", {Str("say \"hi\"\n"), Float(0.1f)});
  Call(PluginAnswers::TemperatureClass, "getTemperature", {}, TALVIK_INT, 0, true);
  // The class is unknown and the call is refused, yet it is still echoed, so the echo does not
  // depend on an answer.
  Call("com.example.Missing", "go", {Int(-3), Str(nullptr)}, TALVIK_VOID);
  const std::int64_t notification = Instance(PluginAnswers::NotificationClass);
  Call(PluginAnswers::NotificationClass, "postNotificationNoValue", {Str("UnityInterfaceReady")}, TALVIK_VOID, notification);
  const std::int64_t decryption = Instance(PluginAnswers::DecryptionClass);
  Call(PluginAnswers::DecryptionClass, "getDecryptionKey", {Str("assets://TargetRange/Sample/Hole01.zip")}, TALVIK_STRING,
       decryption);
  const std::string c = "golfhost: call com.talvik.unity.apps.golf.";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       c + "ClubTrackFragment.<init>()",
                       c + "ClubTrackFragment.onUnityInitialized(\"\")",
                       c + "StringLocalizationUnityPlugin.getInstance()",
                       c + "StringLocalizationUnityPlugin.getLocalizedStringFloatParam(\"say \\\"hi\\\"\\n\", 0.1)",
                       c + "TemperatureUnityPlugin.getTemperature()",
                       "golfhost: call com.example.Missing.go(-3, null)",
                       c + "DecryptionUnityPlugin.getInstance()",
                       c + "DecryptionUnityPlugin.getDecryptionKey(\"assets://TargetRange/Sample/Hole01.zip\")",
                   }))
      << "one line each, texts quoted as JSON; notifications stay out, and key requests show the archive, never the "
         "password";
}

// The answer is compared as text, so the key order and the lack of blanks matter here too.
TEST_F(PluginAnswersTest, TheScreenSizeFollowsTheScreen) {
  _answers.SetScreenSize(640, 360);
  EXPECT_EQ(StringAnswer(PluginAnswers::UIClass, "getScreenSize", {}), R"({"Width":640,"Height":360})");
}

// Asking twice must give the same handle, and different plugins must get different ones, since
// later calls are matched to their class by handle.
TEST_F(PluginAnswersTest, EachSingletonPluginHandsOutOneObject) {
  std::int64_t notification = Instance(PluginAnswers::NotificationClass);
  EXPECT_EQ(Instance(PluginAnswers::NotificationClass), notification);
  EXPECT_NE(Instance(PluginAnswers::DecryptionClass), notification);
  EXPECT_NE(Instance(PluginAnswers::LocalizationClass), Instance(PluginAnswers::UIClass));
}

// Each post method fills its own alternative of the value variant, so std::get with the wrong type
// would throw and fail the test.
TEST_F(PluginAnswersTest, NotificationsReachTheSinkWithTheirValues) {
  std::int64_t plugin = Instance(PluginAnswers::NotificationClass);
  const char* c = PluginAnswers::NotificationClass;
  EXPECT_EQ(Call(c, "postNotificationNoValue", {Str("UnityInterfaceReady")}, TALVIK_VOID, plugin).answered, 1);
  EXPECT_EQ(Call(c, "postNotificationStringValue", {Str("TrainingModeShotSelected"), Str("shot-1")}, TALVIK_VOID, plugin).answered, 1);
  EXPECT_EQ(Call(c, "postNotificationStringValue", {Str("TrainingModeShotSelected"), Str(nullptr)}, TALVIK_VOID, plugin).answered, 1);
  EXPECT_EQ(Call(c, "postNotificationIntValue", {Str("A"), Int(-5)}, TALVIK_VOID, plugin).answered, 1);
  EXPECT_EQ(Call(c, "postNotificationFloatValue", {Str(nullptr), Float(1.5f)}, TALVIK_VOID, plugin).answered, 1);
  ASSERT_EQ(_posted.size(), 5u);
  EXPECT_EQ(_posted[0].name, "UnityInterfaceReady");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(_posted[0].value));
  EXPECT_EQ(std::get<std::optional<std::string>>(_posted[1].value), "shot-1");
  // A null text is an empty optional inside the string alternative, not monostate; that difference
  // decides whether the printed type is "string" or "none".
  EXPECT_EQ(std::get<std::optional<std::string>>(_posted[2].value), std::nullopt) << "a null value stays null";
  EXPECT_EQ(std::get<std::int32_t>(_posted[3].value), -5);
  EXPECT_EQ(_posted[4].name, std::nullopt);
  EXPECT_EQ(std::get<float>(_posted[4].value), 1.5f);
}

TEST_F(PluginAnswersTest, DecryptionKeysComeFromTheKeyFile) {
  const char* c = PluginAnswers::DecryptionClass;
  EXPECT_EQ(StringAnswer(c, "getDecryptionKey", {Str("assets://TargetRange/Sample/Hole01.zip")}), "s3cret-pass");
  EXPECT_EQ(StringAnswer(c, "getGreenContoursEncryptionKey", {Str("assets://TargetRange/Sample/Hole01.zip")}), "s3cret-pass");
  // An unknown URL, one that differs only in case, and a null URL are all answered with null. That
  // is "no password", not a refusal, so answered stays 1.
  for (const talvik_value& url : {Str("assets://Unknown.zip"), Str("ASSETS://TargetRange/Sample/Hole01.zip"), Str(nullptr)}) {
    talvik_call_result r = Call(c, "getDecryptionKey", {url}, TALVIK_STRING, Instance(c));
    EXPECT_EQ(r.answered, 1);
    EXPECT_EQ(r.value.type, TALVIK_NULL) << (url.string ? url.string : "null");
  }
}

// Parameters fill the placeholders from left to right, whatever letter follows the percent sign:
// "3" goes into %d and "18" into %s. With one parameter the second placeholder stays as it is,
// giving "Hole 3 of %s". An unknown key comes back as its own text.
TEST_F(PluginAnswersTest, LocalizedStringsFillTheirParameters) {
  const char* c = PluginAnswers::LocalizationClass;
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringNoParam", {Str("lbl_yard")}), "yd");
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringNoParam", {Str("lbl_unknown")}), "lbl_unknown");
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringStringParam2", {Str("hole"), Str("3"), Str("18")}), "Hole 3 of 18");
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringIntParam", {Str("hole"), Int(3)}), "Hole 3 of %s");
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringFloatParam", {Str("hole"), Float(2.5f)}), "Hole 2.5 of %s");
  EXPECT_EQ(StringAnswer(c, "getLocalizedStringStringParam", {Str("hole"), Str(nullptr)}), "Hole null of %s");
}

TEST_F(PluginAnswersTest, StringAnswersStayValidUntilTheNextCall) {
  std::int64_t plugin = Instance(PluginAnswers::LocalizationClass);
  talvik_call_result r =
      Call(PluginAnswers::LocalizationClass, "getLocalizedStringNoParam", {Str("lbl_yard")}, TALVIK_STRING, plugin);
  // Taking the copy makes no plugin call, so the original pointer must still read "yd" on the line
  // after.
  std::string copy = r.value.string;
  EXPECT_EQ(copy, "yd");
  EXPECT_STREQ(r.value.string, "yd");
}

TEST_F(PluginAnswersTest, UIAreasAreThePhonesInTheirJsonForms) {
  const char* c = PluginAnswers::UIClass;
  for (const char* method : {"getSafeArea", "getSystemGestureArea"}) {
    auto area = nlohmann::json::parse(StringAnswer(c, method, {}));
    // Only the presence and type of the four edges are checked, not their values. Indexing a
    // missing key yields a JSON null, which fails is_number without throwing.
    for (const char* key : {"Top", "Bottom", "Left", "Right"}) EXPECT_TRUE(area[key].is_number()) << method << key;
  }
  auto size = nlohmann::json::parse(StringAnswer(c, "getScreenSize", {}));
  // Both sides are JSON objects, so key order plays no part. 1080 by 2400 is the size before
  // SetScreenSize is called.
  EXPECT_EQ(size, nlohmann::json({{"Width", 1080}, {"Height", 2400}}));
}

// Temperature is read by a static method without an object, whereas the fragment is made with
// "<init>" and then called through its handle.
TEST_F(PluginAnswersTest, TemperatureAndClubTrackFragment) {
  talvik_call_result t = Call(PluginAnswers::TemperatureClass, "getTemperature", {}, TALVIK_INT, 0, true);
  EXPECT_EQ(t.answered, 1);
  EXPECT_EQ(t.value.integer, 20);

  const char* f = PluginAnswers::ClubTrackFragmentClass;
  talvik_call_result made = Call(f, "<init>", {}, TALVIK_OBJECT, 0, true);
  ASSERT_EQ(made.answered, 1);
  ASSERT_EQ(made.value.type, TALVIK_OBJECT);
  std::int64_t fragment = made.value.object;
  EXPECT_NE(Call(f, "<init>", {}, TALVIK_OBJECT, 0, true).value.object, fragment) << "each construction is a new object";
  EXPECT_EQ(Call(f, "onUnityInitialized", {Str("")}, TALVIK_VOID, fragment).answered, 1);
}

TEST_F(PluginAnswersTest, RefusesWhatTheHostDoesNotHave) {
  // Both handles are fetched before the table because its rows use them. The ui handle is a live
  // object of another class, and 999 stands for an object that is not a notification plugin at
  // all; both get the same error.
  std::int64_t notification = Instance(PluginAnswers::NotificationClass);
  std::int64_t ui = Instance(PluginAnswers::UIClass);
  const char* n = PluginAnswers::NotificationClass;
  struct Case {
    const char* className;
    const char* method;
    std::vector<talvik_value> args;
    talvik_value_type expected;
    std::int64_t instance;
    bool isStatic;
    const char* error;
  };
  // Apart from the rows about an unknown class or method, each row bends one property of an
  // otherwise known call: argument types or count, return type, static or not, or the object it is
  // made on. The type names in the errors are Java's, such as String, int and Object.
  const Case cases[] = {
      {"com.example.Missing", "getInstance", {}, TALVIK_OBJECT, 0, true,
       "golfhost has no class com.example.Missing (calling getInstance)"},
      {n, "postNotificationLater", {Str("A")}, TALVIK_VOID, notification, false,
       "golfhost has no method com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationLater"},
      {n, "postNotificationIntValue", {Str("A"), Float(1)}, TALVIK_VOID, notification, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationIntValue takes (String, int)"},
      {n, "postNotificationNoValue", {}, TALVIK_VOID, notification, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationNoValue takes (String)"},
      {n, "postNotificationNoValue", {Str("A")}, TALVIK_INT, notification, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationNoValue returns void, not int"},
      {n, "postNotificationNoValue", {Str("A")}, TALVIK_VOID, 0, true,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationNoValue is not static"},
      {n, "postNotificationNoValue", {Str("A")}, TALVIK_VOID, ui, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationNoValue called on an object that is not a "
       "com.talvik.unity.apps.golf.NotificationUnityPlugin"},
      {n, "postNotificationNoValue", {Str("A")}, TALVIK_VOID, 999, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.postNotificationNoValue called on an object that is not a "
       "com.talvik.unity.apps.golf.NotificationUnityPlugin"},
      {n, "getInstance", {}, TALVIK_OBJECT, 0, false,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.getInstance is static"},
      {n, "getInstance", {}, TALVIK_STRING, 0, true,
       "com.talvik.unity.apps.golf.NotificationUnityPlugin.getInstance returns Object, not String"},
      {n, "<init>", {}, TALVIK_OBJECT, 0, true,
       "golfhost cannot construct com.talvik.unity.apps.golf.NotificationUnityPlugin"},
      {PluginAnswers::TemperatureClass, "getInstance", {}, TALVIK_OBJECT, 0, true,
       "golfhost has no method com.talvik.unity.apps.golf.TemperatureUnityPlugin.getInstance"},
      {PluginAnswers::TemperatureClass, "getTemperature", {}, TALVIK_INT, 0, false,
       "com.talvik.unity.apps.golf.TemperatureUnityPlugin.getTemperature is static"},
      {PluginAnswers::DecryptionClass, "getDecryptionKey", {Int(1)}, TALVIK_STRING, Instance(PluginAnswers::DecryptionClass),
       false, "com.talvik.unity.apps.golf.DecryptionUnityPlugin.getDecryptionKey takes (String)"},
  };
  for (const Case& c : cases) {
    talvik_call_result r = Call(c.className, c.method, c.args, c.expected, c.instance, c.isStatic);
    EXPECT_EQ(r.answered, 0) << c.error;
    ASSERT_NE(r.error, nullptr) << c.error;
    EXPECT_STREQ(r.error, c.error);
  }
  // Several rows name a real post method with valid arguments and fail only on the object or
  // return type, so this shows that those checks come before the sink is called.
  EXPECT_TRUE(_posted.empty());
}

// A zeroed call has null class and method names. That, and a null call pointer, must end in a
// refusal, because the callback is reached through plain pointers that carry no guarantee.
TEST_F(PluginAnswersTest, CallWithoutNamesIsRefused) {
  talvik_call call{};
  talvik_call_result result{};
  PluginAnswers::Callback(&_answers, &call, &result);
  EXPECT_EQ(result.answered, 0);
  EXPECT_NE(result.error, nullptr);
  PluginAnswers::Callback(&_answers, nullptr, &result);
  EXPECT_EQ(result.answered, 0);
}

}  // namespace
}  // namespace golfhost
