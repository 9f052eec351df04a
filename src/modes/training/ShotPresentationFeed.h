#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/modes/training/ShotPresentationManager.h"

namespace Talvik::GameModes::Training {

// A map overlay's hold on the scene's shot presentation: found once when the overlay wakes,
// listened to while it is enabled.
//
//   void Awake() override { _feed.Find(); }
//   void OnEnable() override { if (_feed.Subscribe(this, updated, selected)) OnShotsUpdated(); }
//   void OnDisable() override { _feed.Unsubscribe(); }
class ShotPresentationFeed {
 public:
  using ShotsUpdated = std::function<void()>;
  using SelectionChanged = std::function<void(const ShotPresentationManager::Selection&)>;  // the new selection
  using ShotEdited = std::function<void(const TrainingModeShotRef&)>;

  void Find() { _source = engine::Ref<ShotPresentationManager>(ShotPresentationManager::Instance()); }
  ShotPresentationManager* Source() const { return _source.get(); }

  // Subscribes the owner's handlers (`edited` is optional); none, and nothing subscribed,
  // without a presentation.
  ShotPresentationManager* Subscribe(const engine::Object* owner, ShotsUpdated updated, SelectionChanged changed,
                                     ShotEdited edited = {}) {
    ShotPresentationManager* source = _source.get();
    if (!source) return nullptr;
    _shotsUpdated = source->OnShotsUpdated.Add(owner, std::move(updated));
    _selection = source->OnShotSelectionChanged.Add(
        owner, [changed = std::move(changed)](const ShotPresentationManager::SelectionChangedArgs& args) {
          changed(args.NewValue());
        });
    if (edited) _edited = source->OnShotEdited.Add(owner, std::move(edited));
    return source;
  }

  void Unsubscribe() {
    if (ShotPresentationManager* source = _source.get()) {
      source->OnShotsUpdated.Remove(_shotsUpdated);
      source->OnShotSelectionChanged.Remove(_selection);
      source->OnShotEdited.Remove(_edited);
    }
    _shotsUpdated = _selection = _edited = {};
  }

 private:
  engine::Ref<ShotPresentationManager> _source;
  engine::EventToken _shotsUpdated, _selection, _edited;
};

}  // namespace Talvik::GameModes::Training
