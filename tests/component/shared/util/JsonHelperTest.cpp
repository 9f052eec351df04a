/*
 * Checks the JSON helper that reads and writes a list as an object with a single "Items" array.
 * Reading takes that member and returns a vector, writing wraps a vector the same way, and the
 * last test sends its own output back through the reader.
 */
#include "src/shared/util/JsonHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Talvik::Shared::JsonHelper;

namespace {

struct Item {
  std::optional<std::string> clientShotKey;
  // Keeps this default when the key is absent from the JSON.
  int shotNumber = 0;
  TALVIK_JSON_FIELDS(Item, clientShotKey, shotNumber)
};

struct Owner {
  // The unique_ptr makes Owner move-only, so helper code that copied an item would not compile.
  std::unique_ptr<Item> item;
  TALVIK_JSON_FIELDS(Owner, item)
};

}  // namespace

TEST(JsonHelperTest, FromJsonReadsTheItems) {
  auto items = JsonHelper::FromJson<Item>(R"({"Items":[{"clientShotKey":"a","shotNumber":1},{"shotNumber":2}]})");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].clientShotKey, "a");
  EXPECT_EQ(items[0].shotNumber, 1);
  EXPECT_FALSE(items[1].clientShotKey);
  EXPECT_EQ(items[1].shotNumber, 2);
}

TEST(JsonHelperTest, FromJsonEdgeCases) {
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Items":[]})").empty());
  // Only the outer "Items" is read; the one nested in "Other" is ignored. A missing or null array
  // gives an empty list.
  EXPECT_EQ(JsonHelper::FromJson<Item>(R"({"Count":3,"Items":[{}],"Other":{"Items":[1]}})").size(), 1u);
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Other":1})").empty());
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"Items":null})").empty());
  // The exact-name reader: case counts, for the wrapper and the items.
  EXPECT_TRUE(JsonHelper::FromJson<Item>(R"({"items":[{}]})").empty());
  EXPECT_EQ(JsonHelper::FromJson<Item>(R"({"Items":[{"ShotNumber":5}]})").at(0).shotNumber, 0);
  EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[3,1,2]})"), (std::vector<int>{3, 1, 2}));
}

// A null array is accepted, but "Items" as an object is an error, and so is text where a number
// belongs.
TEST(JsonHelperTest, FromJsonRejectsTextWithoutAWrapper) {
  for (const char* text : {"", "null", "[{}]", "{", R"({"Items":{}})", R"({"Items":[{"shotNumber":"x"}]})"})
    EXPECT_THROW(JsonHelper::FromJson<Item>(text), engine::JsonException) << text;
}

TEST(JsonHelperTest, ToJsonWrapsTheArray) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Item>{}), R"({"Items":[]})");
  // An unset optional is written as null and not left out.
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Item>{{"k", 3}, {}}),
            R"({"Items":[{"clientShotKey":"k","shotNumber":3},{"clientShotKey":null,"shotNumber":0}]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, true), "{\n    \"Items\": [\n        1,\n        2\n    ]\n}");
  // An empty array stays on one line even when indented.
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}, true), "{\n    \"Items\": []\n}");
}

TEST(JsonHelperTest, RoundTripsMoveOnlyItems) {
  // Sized first and filled afterwards, because a braced list would have to copy its elements.
  std::vector<Owner> owners(2);
  owners[0].item = std::make_unique<Item>(Item{"x", 4});
  const std::string text = JsonHelper::ToJson(owners);
  EXPECT_EQ(text, R"({"Items":[{"item":{"clientShotKey":"x","shotNumber":4}},{"item":null}]})");
  auto back = JsonHelper::FromJson<Owner>(text);
  ASSERT_EQ(back.size(), 2u);
  ASSERT_NE(back[0].item, nullptr);
  EXPECT_EQ(back[0].item->shotNumber, 4);
  EXPECT_EQ(back[1].item, nullptr);
}
