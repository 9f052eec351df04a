#pragma once

#include <functional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Talvik::Shared {

// The device's system language, as far as the component tells languages apart.
enum class SystemLanguage {
  Unknown,
  English,
  Arabic,
  Japanese,
  Korean,
  Thai,
  Chinese,  // no script known
  ChineseSimplified,
  ChineseTraditional,
};
TALVIK_ENUM_NAMES(SystemLanguage, Unknown, English, Arabic, Japanese, Korean, Thai, Chinese, ChineseSimplified,
                  ChineseTraditional)

class SystemLanguageQuery {
 public:
  // The current language, read anew on each call: from the installed source, else from the
  // process locale (LC_ALL, LC_MESSAGES, LANG).
  static SystemLanguage Current();
  // Replaces the platform query (hosts that know better, tests); an empty function restores it.
  static void SetSource(std::function<SystemLanguage()> source);

  // A POSIX or BCP 47 locale name ("ja_JP.UTF-8", "zh-Hant-TW") as a language.
  static SystemLanguage FromLocaleName(std::string_view name);
};

}  // namespace Talvik::Shared
