/*
 * Looks up a key's text, applies the case and newline options and writes it to the label: at
 * Awake, on a key change and on each language change until destruction.
 */
#include "src/shared/ui/UITextLocalizer.h"

#include <unicode/unistr.h>

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "src/shared/host/Locale.h"
#include "src/shared/host/Strings.h"

namespace Talvik::Shared {

void UITextLocalizer::Awake() {
  _token = Locale::OnSystemLanguageChanged().Add(this, [this] { LocalizeUiText(); });
  LocalizeUiText();
}

void UITextLocalizer::OnDestroy() { Locale::OnSystemLanguageChanged().Remove(_token); }

void UITextLocalizer::SetLocalizedKey(std::string key) {
  _localizedKey = std::move(key);
  LocalizeUiText();
}

void UITextLocalizer::LocalizeUiText() {
  std::string text = Strings::Localized(_localizedKey);
  if (_capitalizationOption != CapitalizationOption::AsIs) {
    // Case mapping works on Unicode text, not on UTF-8 bytes, and may change the length.
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (_capitalizationOption == CapitalizationOption::AllCaps)
      u.toUpper();
    else
      u.toLower();
    // toUTF8String appends, so the old text must go first.
    text.clear();
    u.toUTF8String(text);
  }
  if (_replaceNewLineWithSpace) std::replace(text.begin(), text.end(), '\n', ' ');
  if (auto* label = GetComponent<engine::Text>()) label->SetText(text);
}

}  // namespace Talvik::Shared
