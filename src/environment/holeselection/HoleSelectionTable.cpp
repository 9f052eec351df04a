/*
 * Builds a scrolling list of golf holes from a data source and reports the one the user taps.
 * SetDataSource stores the source and runs RefreshTable, which removes the old cells, instantiates
 * and fills new ones, wires their buttons and scrolls to the current hole. A tap runs through
 * OnCellTapped, which moves the selection mark, and then OnTableEntrySelected, which raises the
 * event. The data source index that listeners receive is also given to the cell as its sibling
 * index.
 */
#include "src/environment/holeselection/HoleSelectionTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/host/Strings.h"
#include "src/shared/settings/GolfUnits.h"

namespace Talvik::Features::HoleSelection {

using engine::GameObject;

void HoleSelectionTableCell::Awake() {
  if (!_selectButton) _selectButton = GetComponent<engine::Button>();
}

void HoleSelectionTableCell::Init(const std::string& holeStr, const std::string& holeNumberStr,
                                  const std::string& parStr, const std::string& distanceStr) {
  // Looked up here as well as in Awake, so SelectButton works after Init whichever of the two ran
  // first. A button assigned beforehand is kept.
  if (!_selectButton) _selectButton = GetComponent<engine::Button>();
  if (_holeText) _holeText->SetText(holeStr);
  if (_holeNumberText) _holeNumberText->SetText(holeNumberStr);
  if (_parText) _parText->SetText(parStr);
  if (_distanceText) {
    _distanceText->SetText(distanceStr);
    // SetIsSelected switches the distance colour through this responder, so RefreshTable calls
    // Init before it marks the cell.
    _distanceTextColorResponder = _distanceText->GetComponent<Shared::TextUIColorModeResponder>();
  }
}

void HoleSelectionTableCell::SetIsSelected(bool value) {
  _isSelected = value;
  if (_selectedIndicator) _selectedIndicator->SetActive(value);
  if (_distanceTextColorResponder) _distanceTextColorResponder->SetUseOverrideColor(value);
}

engine::RectTransform* HoleSelectionTable::_tableContent() const {
  return _scrollView ? _scrollView->content.get() : nullptr;
}

void HoleSelectionTable::SetDataSource(std::shared_ptr<IHoleSelectionDataSource> dataSource) {
  _dataSource = std::move(dataSource);
  RefreshTable();
}

void HoleSelectionTable::ClearTableContent() {
  engine::RectTransform* content = _tableContent();
  if (!content) return;
  // Detached first, so the new cells are counted from 0 in this frame already.
  std::vector<engine::Transform*> children;
  // The children are copied to a list first because detaching one shifts the rest: with children
  // A, B, C, removing A at index 0 moves B there, and a loop going on to index 1 would miss it.
  for (int i = 0; i < content->transform()->childCount(); ++i) children.push_back(content->transform()->GetChild(i));
  for (engine::Transform* child : children) {
    child->SetParent(nullptr, false);
    engine::Object::Destroy(child->gameObject());
  }
}

void HoleSelectionTable::RefreshTable() {
  ClearTableContent();
  // Both references point into the cells just removed, so they are dropped even when there is no
  // data source to build new ones from.
  _selectedCell = nullptr;
  _lastTappedCell = nullptr;
  if (!_dataSource) return;
  // A 9-hole course gets a constraint count of 3, while 10 holes or more, such as a full 18, get
  // 6.
  if (_gridLayout) _gridLayout->constraintCount = _dataSource->NumberOfHoles() < 10 ? 3 : 6;
  engine::RectTransform* content = _tableContent();
  if (!content || !_cellPrefab) return;
  for (int index = 0; index < _dataSource->NumberOfHoles(); ++index) {
    auto info = _dataSource->HoleInfoAtIndex(index);
    if (!info) continue;
    auto texts = GetHoleInfoStr(*info);
    GameObject* copy = engine::Instantiate(_cellPrefab, content->transform());
    copy->transform()->SetSiblingIndex(index);
    auto* cell = copy->GetComponent<HoleSelectionTableCell>();
    if (!cell) continue;
    cell->Init(texts[0], texts[1], texts[2], texts[3]);
    bool selected = info->HoleNumber == _dataSource->CurrentHole();
    cell->SetIsSelected(selected);
    if (engine::Button* button = cell->SelectButton()) {
      // The current hole's button is disabled, so tapping it after a refresh does not select it
      // again.
      button->interactable = !selected;
      // The handler holds a reference it can test, so a click arriving after the cell is gone does
      // nothing.
      engine::Ref<HoleSelectionTableCell> weakCell(cell);
      button->onClick.Add(this, [this, index, weakCell] {
        if (weakCell) OnCellTapped(index, weakCell.get());
      });
    }
    if (selected) {
      _selectedCell = cell;
      _selectedCellIndex = index;
    }
  }
  // Scrolling comes last because it checks the index against the child count and measures the
  // finished cells.
  SetScrollPosition(_selectedCellIndex);
}

HoleSelectionTableCell* HoleSelectionTable::CellAt(int index) const {
  engine::RectTransform* content = _tableContent();
  if (!content || index < 0 || index >= content->transform()->childCount()) return nullptr;
  return content->transform()->GetChild(index)->gameObject()->GetComponent<HoleSelectionTableCell>();
}

void HoleSelectionTable::OnCellTapped(int index, HoleSelectionTableCell* cell) {
  // The cell tapped last loses its mark, not only the one selected at the last refresh.
  HoleSelectionTableCell* previous = _lastTappedCell ? _lastTappedCell.get() : _selectedCell.get();
  // A repeated tap on the same cell skips the unmarking but still reports the hole. _selectedCell
  // keeps the cell from the last refresh; taps move only _lastTappedCell.
  if (previous && previous != cell) previous->SetIsSelected(false);
  cell->SetIsSelected(true);
  _lastTappedCell = cell;
  OnTableEntrySelected(index);
}

void HoleSelectionTable::OnTableEntrySelected(int index) {
  if (OnHoleSelected.HasListeners() && _dataSource) OnHoleSelected(index, _dataSource->HoleInfoAtIndex(index));
}

void HoleSelectionTable::SetScrollPosition(int index) {
  engine::RectTransform* content = _tableContent();
  if (!_adjustPosition || !content || index < 0 ||
      index >= content->transform()->childCount())
    return;
  // The new cells may not have been laid out yet, so the layout is forced now; the positions read
  // below would otherwise be stale.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  auto* cell = content->transform()->GetChild(index)->gameObject()->GetComponent<engine::RectTransform>();
  engine::Transform* view = _scrollView->transform();
  float contentX = view->InverseTransformPoint(content->transform()->position()).x;
  float cellX = view->InverseTransformPoint(cell->transform()->position()).x;
  float margin = 0;
  if (auto* row = content->GetComponent<engine::HorizontalLayoutGroup>()) margin = static_cast<float>(row->padding.left);
  engine::Vector2 p = content->anchoredPosition();
  // Both x values are in the scroll view's space, so their difference does not depend on the
  // current scroll offset. With contentX 0, cellX 300, a cell width of 100, a buffer of 3 and a
  // left padding of 10, the content moves to 3 + (0 - 300 + 50) + 10 = -237.
  p.x = _cellPositionBuffer + (contentX - cellX + cell->sizeDelta().x * 0.5f) + margin;
  content->SetAnchoredPosition(p);
}

std::array<std::string, 4> HoleSelectionTable::GetHoleInfoStr(const HoleSelectionInfo& info) {
  // The order matches the parameters of HoleSelectionTableCell::Init: title, number, par,
  // distance. RefreshTable passes the four texts on by position.
  return {Shared::Strings::Localized(HoleKey), std::to_string(info.HoleNumber),
          Shared::Strings::Localized(ParKey) + " " + std::to_string(info.HolePar),
          Shared::GolfUnits::DistanceStringWithUnits(info.HoleDistanceInMeters, false, 0)};
}

}  // namespace Talvik::Features::HoleSelection
