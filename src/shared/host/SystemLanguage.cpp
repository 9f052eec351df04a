/*
 * Works out the system language from an installed source function or, without one, from the locale
 * environment variables. A locale name is lowercased, stripped of its encoding and split into a
 * language and a remainder; only Chinese looks at the remainder.
 */
#include "src/shared/host/SystemLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace Talvik::Shared {
namespace {

// Holds the installed source; an empty function means that the environment is used.
std::function<SystemLanguage()>& Source() {
  static std::function<SystemLanguage()> source;
  return source;
}

// Changes ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The script is tested before the region because it is the stronger hint: "zh-Hans-HK" is
// Simplified although HK alone would give Traditional.
SystemLanguage Chinese(const std::string& rest) {
  if (rest.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
  if (rest.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
  for (const char* region : {"tw", "hk", "mo"})
    if (rest.find(region) != std::string::npos) return SystemLanguage::ChineseTraditional;
  for (const char* region : {"cn", "sg", "my"})
    if (rest.find(region) != std::string::npos) return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageQuery::FromLocaleName(std::string_view name) {
  std::string text = Lower(name);
  // Encoding and modifier ("ja_JP.UTF-8@x") say nothing about the language.
  text = text.substr(0, text.find_first_of(".@"));
  // Both separators are accepted: "zh-Hant-TW" gives "zh" and "hant-tw", while "ja" has no
  // separator and leaves the rest empty.
  const std::size_t split = text.find_first_of("_-");
  const std::string language = text.substr(0, split);
  const std::string rest = split == std::string::npos ? std::string() : text.substr(split + 1);
  if (language == "en") return SystemLanguage::English;
  if (language == "ar") return SystemLanguage::Arabic;
  if (language == "ja") return SystemLanguage::Japanese;
  if (language == "ko") return SystemLanguage::Korean;
  if (language == "th") return SystemLanguage::Thai;
  if (language == "zh") return Chinese(rest);
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageQuery::Current() {
  if (Source()) return Source()();
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is not empty decides, even if its language comes out as Unknown;
    // later ones are not tried.
    if (value != nullptr && *value != '\0') return FromLocaleName(value);
  }
  return SystemLanguage::Unknown;
}

void SystemLanguageQuery::SetSource(std::function<SystemLanguage()> source) { Source() = std::move(source); }

}  // namespace Talvik::Shared
