/*
 * Turns the state events of two recognizers into two lines of text. Start makes them and registers
 * them with the controller, the event handlers only rebuild their own strings, and Update writes
 * both strings to the display.
 */
#include "src/devtools/GestureControllerTest.h"

#include "engine/core/EnumNames.h"
#include "src/shared/input/GestureController.h"
#include "src/shared/input/GestureRecognizer.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Features::Gesture::Test {

void GestureControllerTest::Start() {
  _panGesture = std::make_shared<PanGestureRecognizer>();
  _tapGesture = std::make_shared<TapGestureRecognizer>();
  // Handlers go on before the recognizers reach the controller, so no state change is missed.
  _panToken = _panGesture->StateUpdated.Add(this, [this](GestureRecognizer* g) { OnPanUpdated(g); });
  _tapToken = _tapGesture->StateUpdated.Add(this, [this](GestureRecognizer* g) { OnTapUpdated(g); });
  if (GestureController* controller = _gestureController.get()) {
    controller->AddGesture(_panGesture);
    controller->AddGesture(_tapGesture);
  }
}

// The handlers capture this, and the shared recognizers can outlive the component, so both are
// taken off; the null checks cover a component destroyed before Start ran.
void GestureControllerTest::OnDestroy() {
  if (_panGesture) _panGesture->StateUpdated.Remove(_panToken);
  if (_tapGesture) _tapGesture->StateUpdated.Remove(_tapToken);
}

void GestureControllerTest::OnPanUpdated(GestureRecognizer* gesture) {
  _panGestureState = "Pan Gesture State: " + std::string(engine::EnumName(gesture->State()));
}

void GestureControllerTest::OnTapUpdated(GestureRecognizer* gesture) {
  _tapGestureState = "Tap Gesture State: " + std::string(engine::EnumName(gesture->State())) +
                     "   Duration: " + Shared::NumberText::Float(gesture->Duration);
}

void GestureControllerTest::Update() {
  if (engine::Text* display = _gestureStateDisplay.get()) display->SetText(_panGestureState + "\n" + _tapGestureState);
}

}  // namespace Talvik::Features::Gesture::Test
