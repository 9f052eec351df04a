/*
 * Checks a dictionary that lives in two forms: keyValuePairs, the list that is stored, and a map
 * that OnAfterDeserialize builds from it. Look-ups read the map. Add and Remove change both forms,
 * while Set and Clear touch the map alone, so a rebuild or a copy undoes them. Loaded entries with
 * a null or repeated key stay in the list but are left out of the map with a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonExactReader.h"
#include "src/shared/util/SerializableDictionary.h"

namespace Talvik::Test {
namespace {

using Dictionary = Shared::SerializableDictionary<std::string, int>;
using Entry = Dictionary::Entry;

const std::string NullWarning = "SerializableDictionary: Null keys will be ignored.";
const std::string DuplicateWarning = "SerializableDictionary: Duplicate keys will be ignored.";

// Fills the stored list directly and then rebuilds by hand, the way a loaded object gets its map.
Dictionary Loaded(std::vector<Entry> entries) {
  Dictionary dictionary;
  dictionary.keyValuePairs = std::move(entries);
  dictionary.OnAfterDeserialize();
  return dictionary;
}

// Copies the entries in iteration order, so comparing the result checks the order as well as the
// contents.
std::vector<std::pair<std::string, int>> Pairs(const Dictionary& dictionary) {
  return {dictionary.begin(), dictionary.end()};
}

TEST(SerializableDictionaryTest, TheFirstEntryOfAKeyWinsAndTheListKeepsEveryEntry) {
  engine::LogCapture capture;
  // The map takes a = 1 and b = 2; the third entry meets an existing key and is skipped with one
  // warning.
  Dictionary dictionary = Loaded({{"a", 1}, {"b", 2}, {"a", 3}});
  EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(dictionary.keyValuePairs.size(), 3u);
  EXPECT_EQ(capture.Texts(engine::LogType::Warning), std::vector<std::string>{DuplicateWarning});
  EXPECT_EQ(dictionary["a"], 1);
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 2}));
}

TEST(SerializableDictionaryTest, KeylessEntriesOfReferenceKeysAreSkippedWithAWarning) {
  auto a = std::make_shared<const int>(7);
  auto twin = std::make_shared<const int>(7);  // equal contents, another object
  // Shared pointers compare by address, so the two sevens are different keys and both entries
  // count.
  Shared::SerializableDictionary<std::shared_ptr<const int>, std::string> dictionary;
  dictionary.keyValuePairs = {{a, "a"}, {nullptr, "none"}, {twin, "twin"}};
  engine::LogCapture capture;
  dictionary.OnAfterDeserialize();
  EXPECT_EQ(capture.Texts(engine::LogType::Warning), std::vector<std::string>{NullWarning});
  EXPECT_EQ(dictionary.Count(), 2u);
  EXPECT_EQ(dictionary[a], "a");
  EXPECT_EQ(dictionary[twin], "twin");
  EXPECT_FALSE(dictionary.ContainsKey(nullptr));

  // A null key is refused in both forms: the list still has its three loaded entries.
  dictionary.Add(nullptr, "again");
  EXPECT_EQ(capture.Texts(engine::LogType::Warning), (std::vector<std::string>{NullWarning, NullWarning}));
  EXPECT_EQ(dictionary.keyValuePairs.size(), 3u);
  // Set treats a null key as an error and throws, where Add warns and Remove reports that nothing
  // was removed.
  EXPECT_THROW(dictionary.Set(nullptr, "x"), std::invalid_argument);
  EXPECT_FALSE(dictionary.Remove(nullptr));
}

TEST(SerializableDictionaryTest, AddReachesBothFormsAndRefusesDuplicates) {
  Dictionary dictionary = Loaded({{"a", 1}});
  engine::LogCapture capture;
  // A refused Add changes neither form: the old value stays and the list does not grow.
  dictionary.Add("a", 5);
  EXPECT_EQ(dictionary["a"], 1);
  EXPECT_EQ(dictionary.keyValuePairs.size(), 1u);
  EXPECT_EQ(capture.Texts(engine::LogType::Warning), std::vector<std::string>{DuplicateWarning});
  dictionary.Add("c", 3);
  ASSERT_EQ(dictionary.keyValuePairs.size(), 2u);
  EXPECT_EQ(dictionary.keyValuePairs[1].key, "c");
  EXPECT_EQ(dictionary.keyValuePairs[1].value, 3);
  dictionary.OnAfterDeserialize();  // survives a rebuild
  EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}}));
}

TEST(SerializableDictionaryTest, RemoveDropsEveryListEntryOfTheKey) {
  Dictionary dictionary = Loaded({{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}});
  EXPECT_FALSE(dictionary.Remove("z"));
  EXPECT_EQ(dictionary.keyValuePairs.size(), 4u);
  // Both entries of the key must leave the list. If {"a", 3} stayed behind, the next rebuild would
  // bring the key back with 3.
  EXPECT_TRUE(dictionary.Remove("a"));
  EXPECT_FALSE(dictionary.ContainsKey("a"));
  ASSERT_EQ(dictionary.keyValuePairs.size(), 2u);
  EXPECT_EQ(dictionary.keyValuePairs[0].key, "b");
  EXPECT_EQ(dictionary.keyValuePairs[1].key, "c");
  // The remaining keys keep their order and look-ups still find them.
  dictionary.Add("a", 9);
  // The key came first before its removal; added again, it goes to the end.
  EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<std::string, int>>{{"b", 2}, {"c", 4}, {"a", 9}}));
  EXPECT_EQ(dictionary["c"], 4);
}

TEST(SerializableDictionaryTest, MapOnlyChangesAreUndoneByTheNextRebuild) {
  Dictionary dictionary = Loaded({{"a", 1}});
  // Set writes to the map alone, for a new key as well as for an existing one, so the list still
  // has one entry.
  dictionary.Set("c", 9);
  dictionary.Set("a", 2);
  EXPECT_EQ(dictionary["c"], 9);
  EXPECT_EQ(dictionary["a"], 2);
  EXPECT_EQ(dictionary.keyValuePairs.size(), 1u);
  // The rebuild starts from the list: c was never in it and a is still stored as 1.
  dictionary.OnAfterDeserialize();
  EXPECT_FALSE(dictionary.ContainsKey("c"));
  EXPECT_EQ(dictionary["a"], 1);

  // Clear empties the map but not the list, so the stored entry can come back.
  dictionary.Clear();
  EXPECT_EQ(dictionary.Count(), 0u);
  EXPECT_EQ(dictionary.keyValuePairs.size(), 1u);
  // A copy is rebuilt from the stored form, like a freshly loaded one.
  dictionary.Set("c", 9);
  // At this point the source's map holds just c = 9, yet the copy holds a = 1 from the list.
  Dictionary copy = dictionary;
  EXPECT_FALSE(copy.ContainsKey("c"));
  EXPECT_EQ(copy["a"], 1);
}

TEST(SerializableDictionaryTest, MissingKeysRaiseOnlyThroughTheIndexer) {
  Dictionary dictionary = Loaded({{"a", 1}});
  EXPECT_THROW(dictionary["z"], std::out_of_range);
  int value = -1;
  EXPECT_FALSE(dictionary.TryGetValue("z", value));
  // A miss leaves the caller's variable as it was.
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(dictionary.TryGetValue("a", value));
  EXPECT_EQ(value, 1);
}

enum class Sound { Hole, Miss, Splash };

TEST(SerializableDictionaryTest, LoadedFromAssetJsonItRebuildsAtOnce) {
  struct Asset {
    Shared::SerializableDictionary<Sound, std::string> sounds;
    TALVIK_JSON_FIELDS(Asset, sounds)
  };
  engine::LogCapture capture;
  // Enum keys are stored as numbers: 2 is Splash and 0 is Hole. OnAfterDeserialize is not called
  // here, so the map can be filled only if the reader triggers the rebuild.
  auto asset = engine::JsonExactReader::Read<Asset>(
      R"({"sounds":{"keyValuePairs":[{"key":2,"value":"splash.wav"},{"key":0,"value":"cup.wav"},)"
      R"({"key":2,"value":"other.wav"}]}})");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->sounds.Keys(), (std::vector<Sound>{Sound::Splash, Sound::Hole}));
  EXPECT_EQ(asset->sounds[Sound::Splash], "splash.wav");
  EXPECT_TRUE(capture.Contains(DuplicateWarning));
}

}  // namespace
}  // namespace Talvik::Test
