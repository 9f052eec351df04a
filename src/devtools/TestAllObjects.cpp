/*
 * Writes the loaded objects' names to the log once, at start; they are gathered in a list first
 * because the total has to be logged ahead of them.
 */
#include "src/devtools/TestAllObjects.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Talvik::Developer {

void TestAllObjects::Start() {
  std::vector<std::string> names;
  engine::GameObject::VisitLoaded(false, [&names](const engine::GameObject& go) {
    names.push_back(go.name());
    return true;
  });
  engine::Log::Info(std::to_string(names.size()));
  for (const std::string& name : names) engine::Log::Info("Object Name: " + name);
}

}  // namespace Talvik::Developer
