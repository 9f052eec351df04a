/*
 * Checks how NotificationPrinter turns a notification into one line of JSON with name, type and
 * value, and how it appends such lines to a file.
 */
#include "host/NotificationPrinter.h"

#include <gtest/gtest.h>

#include <limits>

#include "TempFolder.h"
#include "host/JsonFile.h"

namespace golfhost {
namespace {

TEST(NotificationPrinterTest, OneJsonLinePerNotification) {
  struct Case {
    Notification notification;
    const char* line;
  };
  // A null string keeps the type "string", unlike a notification without a value. Floats print in
  // short form, 0.1 and 3.0; NaN becomes null because JSON has no such number. The invalid byte
  // 0xFF is replaced by U+FFFD, the bytes EF BF BD. The lowest int is written as a subtraction
  // because 2147483648 does not fit an int.
  const Case cases[] = {
      {{"UnityInterfaceReady", std::monostate{}}, R"({"name":"UnityInterfaceReady","type":"none","value":null})"},
      {{"TrainingModeShotSelected", std::optional<std::string>("k\"1")},
       R"({"name":"TrainingModeShotSelected","type":"string","value":"k\"1"})"},
      {{"TrainingModeShotSelected", std::optional<std::string>()},
       R"({"name":"TrainingModeShotSelected","type":"string","value":null})"},
      {{"N", std::int32_t{-2147483647 - 1}}, R"({"name":"N","type":"int","value":-2147483648})"},
      {{"N", 0.1f}, R"({"name":"N","type":"float","value":0.1})"},
      {{"N", 3.0f}, R"({"name":"N","type":"float","value":3.0})"},
      {{"N", std::numeric_limits<float>::quiet_NaN()}, R"({"name":"N","type":"float","value":null})"},
      {{std::nullopt, std::monostate{}}, R"({"name":null,"type":"none","value":null})"},
      {{"N", std::optional<std::string>("bad \xff byte")}, "{\"name\":\"N\",\"type\":\"string\",\"value\":\"bad \xEF\xBF\xBD byte\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(NotificationPrinter::ToJsonLine(c.notification), c.line);
}

TEST(NotificationPrinterTest, AppendsToAFile) {
  auto file = test::TempFolder() / "notifications.jsonl";
  test::WriteFile(file, "earlier\n");
  {
    // The inner block destroys the printer before the file is read back.
    NotificationPrinter printer(file);
    printer.Print({"A", std::monostate{}});
    printer.Print({"B", std::int32_t{2}});
  }
  EXPECT_EQ(test::ReadFile(file),
            "earlier\n"
            R"({"name":"A","type":"none","value":null})"
            "\n"
            R"({"name":"B","type":"int","value":2})"
            "\n");
  // Missing parent folders are not created; the constructor throws.
  EXPECT_THROW(NotificationPrinter(file.parent_path() / "no/such/folder/n.jsonl"), HostFileError);
}

}  // namespace
}  // namespace golfhost
