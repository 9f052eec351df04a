/*
 * Both writers look the instance up afresh and replace the label's whole text; nothing is queued,
 * so messages sent before Awake registers an instance are lost.
 */
#include "src/devtools/UI_GrassType.h"

namespace Talvik::Features::Effects::Dev {

namespace {
engine::Text* Label() {
  UI_GrassType* instance = UI_GrassType::Instance();
  return instance ? instance->label.get() : nullptr;
}
}  // namespace

// The latest one to wake takes over.
void UI_GrassType::Awake() { _instance = this; }

void UI_GrassType::Set(const std::string& message) {
  if (engine::Text* text = Label()) text->SetText(message);
}

void UI_GrassType::Append(const std::string& message) {
  engine::Text* text = Label();
  if (!text) return;
  text->SetText(text->text().empty() ? message : text->text() + "\n" + message);
}

}  // namespace Talvik::Features::Effects::Dev
