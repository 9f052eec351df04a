#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Features::Gesture {
class GestureController;
class GestureRecognizer;
class PanGestureRecognizer;
class TapGestureRecognizer;
}  // namespace Talvik::Features::Gesture

namespace Talvik::Features::Gesture::Test {

// Shows the state of a pan and a tap recognizer of its own, added to the scene's gesture
// controller, on a text: the pan's state above the tap's state and duration.
class GestureControllerTest : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Gesture.Test.GestureControllerTest")
 public:
  // Scene data.
  engine::Ref<GestureController> _gestureController;
  engine::Ref<engine::Text> _gestureStateDisplay;

  const std::string& PanGestureState() const { return _panGestureState; }
  const std::string& TapGestureState() const { return _tapGestureState; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPanUpdated(GestureRecognizer* gesture);
  void OnTapUpdated(GestureRecognizer* gesture);

  std::shared_ptr<PanGestureRecognizer> _panGesture;
  std::shared_ptr<TapGestureRecognizer> _tapGesture;
  std::string _panGestureState = "Pan Gesture State: ";
  std::string _tapGestureState = "Tap Gesture State: ";
  engine::EventToken _panToken, _tapToken;
};

}  // namespace Talvik::Features::Gesture::Test
