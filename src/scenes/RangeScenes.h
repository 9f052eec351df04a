#pragma once

namespace Talvik::Scenes {

// The loading scene and the two practice ranges the "TrainingMode" start and stop messages
// switch to. Names another part of the component has registered already stay as they are.
void RegisterRangeScenes();

}  // namespace Talvik::Scenes
