// Host messages end to end through the C ABI on a started component: a byte picks one of the
// five host objects, one picks a method it takes, the rest is the text. Each message is sent
// with talvik_send_message and delivered by one talvik_frame, with a host that answers
// getInstance and notifications and refuses every other call. A crash, a sanitizer finding
// or a host object gone after a message is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MessageTable.h"
#include "talvik/component.h"

namespace {

constexpr const char* Objects[] = {"TrainingMode", "ClubTrack", "Dev", "Settings", "ShotDetector"};

void AnswerHost(void*, const talvik_call* call, talvik_call_result* result) {
  *result = talvik_call_result{};
  const std::string method = call->method;
  if (method == "getInstance" && call->is_static) {
    result->answered = 1;
    result->value.type = TALVIK_OBJECT;
    result->value.object = 1;
  } else if (method.rfind("postNotification", 0) == 0) {
    result->answered = 1;
    result->value.type = TALVIK_VOID;
  } else {
    result->error = "not answered by the fuzz host";
  }
}

void Quiet(void*, talvik_log_level, const char*) {}

// The methods each object takes, read from its components' message tables once started.
std::vector<std::vector<std::string>> StartComponent() {
  static const std::string data = (std::filesystem::temp_directory_path() / "talvik-fuzz-host-data").string();
  std::filesystem::create_directories(data);
  talvik_config config{};
  config.packaged_dir = TALVIK_PACKAGED_DIR;
  config.data_dir = data.c_str();
  config.host_call = &AnswerHost;
  config.log = &Quiet;
  if (talvik_start(&config) != 0) std::abort();
  // Left running at exit: stopping it from an exit handler would race the engine's own statics.
  talvik_frame(1.0f / 60);
  std::vector<std::vector<std::string>> methods;
  for (const char* object : Objects) {
    engine::GameObject* target = engine::GameObject::Find(object);
    if (!target) std::abort();
    std::vector<std::string> names;
    for (const auto& component : target->Components())
      if (const engine::MessageTable* table = component->Messages())
        for (const auto& entry : table->Entries()) names.push_back(entry.first);
    methods.push_back(std::move(names));
  }
  return methods;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::vector<std::string>> methods = StartComponent();
  if (size < 2) return 0;
  const std::size_t object = data[0] % std::size(Objects);
  const auto& names = methods[object];
  // One past the methods: a name the object does not take.
  const std::size_t pick = data[1] % (names.size() + 1);
  const std::string method = pick < names.size() ? names[pick] : "NoSuchMethod";
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);  // cut at a NUL, as C strings are
  talvik_send_message(Objects[object], method.c_str(), text.c_str());
  talvik_frame(1.0f / 60);
  if (!engine::GameObject::Find(Objects[object])) std::abort();
  return 0;
}
