#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "src/shared/input/GestureRecognizer.h"
#include "src/shared/input/GestureTouchProcessor.h"
#include "src/shared/input/GestureTouchValidator.h"

namespace Talvik::Features::Gesture {

// Gathers the frame's touches, drops those that begin where gestures must not start, and runs
// the registered recognizers, deciding which may run together. Raises no events of its own.
class GestureController : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Gesture.GestureController")
 public:
  GestureController();

  // Scene data: objects whose UI never blocks a touch.
  std::vector<engine::Ref<engine::GameObject>> _passthroughObjects;

  void AddGesture(const std::shared_ptr<GestureRecognizer>& gesture);
  void RemoveGesture(const std::shared_ptr<GestureRecognizer>& gesture);
  void AddPassthroughObject(engine::GameObject* passthroughObject);
  // Every recognizer back to Ended without an event; none active.
  void Reset();

  const std::vector<GestureTouch>& Touches() const { return _touches; }
  const std::vector<std::shared_ptr<GestureRecognizer>>& Gestures() const { return _gestures; }
  // The platform's touches; the mouse-and-keys simulator when enabled without a touch screen.
  IGestureTouchProvider& InputProvider() { return *_inputProvider; }
  GestureTouchValidator& Validator() { return *_inputValidator; }
  const std::vector<GestureRecognizer*>& ActiveGestures() const { return _activeGestures; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void ChooseInputProvider();
  void FetchSystemGestureArea();
  bool MayRun(const GestureRecognizer& gesture) const;
  void UpdateActive(GestureRecognizer* gesture);
  void RemoveStrayPointerDevices();

  std::vector<GestureTouch> _rawTouches;
  std::vector<GestureTouch> _touches;
  std::vector<std::shared_ptr<GestureRecognizer>> _gestures;
  std::vector<GestureRecognizer*> _activeGestures;
  std::unique_ptr<IGestureTouchProvider> _inputProvider;
  std::unique_ptr<GestureTouchValidator> _inputValidator;
  bool _hadActiveGestures = false;
  bool _hasFocus = true;
  bool _tracking = false;
  engine::EventToken _gestureAreaChanged;
};

}  // namespace Talvik::Features::Gesture
