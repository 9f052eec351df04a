#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/MockShotDetector.h"
#include "src/devtools/SharedDevUI.h"
#include "src/devtools/ShotLogger.h"

namespace Talvik::Scenes {

// What BuildDevPanel made.
struct DevPanelParts {
  engine::Transform* canvas = nullptr;  // "DevCanvas", over everything else
  Developer::SharedDevUI* panel = nullptr;
  Developer::ShotLogger* shotLogger = nullptr;
  Features::ShotDetector::Dev::MockShotDetector* shotDetector = nullptr;
};

// The developer panel as scene data: the mock launch monitor "MockShotDetector", the canvas
// "DevCanvas" with the panel "DevPanel" (speed, fast-forward, hit and lucky on the left; units,
// colour, logging and tier on the right; shot log, hide and auto along the bottom), whose three
// drawers stay hidden until developer mode is switched on, and the shot logger "ShotLogger"
// with its panel. `addPanel` adds the panel component (SharedDevUI or a range's own) to the
// inactive panel object; `extraButtons` go after the usual ones. Build it after what the panel
// finds when it is made (the aim model, a range's game manager).
DevPanelParts BuildDevPanel(const std::function<Developer::SharedDevUI*(engine::GameObject&)>& addPanel,
                            const std::vector<Developer::DevUIButton>& extraButtons = {});

template <class Panel = Developer::SharedDevUI>
DevPanelParts BuildDevPanel(const std::vector<Developer::DevUIButton>& extraButtons = {}) {
  return BuildDevPanel([](engine::GameObject& go) -> Developer::SharedDevUI* { return go.AddComponent<Panel>(); },
                       extraButtons);
}

// A dark developer-tool button of the panel's size with a centred white caption.
engine::Button* MakeDevButton(engine::GameObject& root, const std::string& caption);
// Anchors, pivot, position and size of a UI object (adds its RectTransform when missing).
engine::RectTransform* PlaceDevWidget(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 pivot,
                                      engine::Vector2 position, engine::Vector2 size);

}  // namespace Talvik::Scenes
