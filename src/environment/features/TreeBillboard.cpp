/*
 * Shows a tree as its billboard or its model by activating one object and deactivating the other;
 * an unset reference is skipped. Awake switches off a shadow object inside the model.
 */
#include "src/environment/features/TreeBillboard.h"

#include "src/environment/features/Shadow.h"

namespace Talvik::Features::HoleMap {

void TreeBillboard::EnableBillboard() {
  if (_billboard) _billboard->SetActive(true);
  if (_tree) _tree->SetActive(false);
}

void TreeBillboard::Enable3DTree() {
  if (_billboard) _billboard->SetActive(false);
  if (_tree) _tree->SetActive(true);
}

void TreeBillboard::Awake() {
  if (!_tree) return;
  if (Shadow* shadow = _tree->GetComponentInChildren<Shadow>(true)) shadow->gameObject()->SetActive(false);
}

}  // namespace Talvik::Features::HoleMap
