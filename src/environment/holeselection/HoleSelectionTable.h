/*
 * Splits a hole list into a cell that displays texts and a selection mark, and a table that holds
 * the data source and decides which cell is marked. The cell knows neither its index nor the
 * table; the table binds both into the button's click handler. Listeners subscribe to the table's
 * event and hand it a data source, which fills the list at once.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "src/environment/holeselection/HoleSelectionDataSource.h"
#include "src/shared/ui/UIColorModeResponder.h"

namespace Talvik::Features::HoleSelection {

// One hole of the list: title, number, par and distance; an indicator when it is the current hole.
class HoleSelectionTableCell : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleSelection.HoleSelectionTableCell")
 public:
  engine::Ref<engine::Text> _holeText, _holeNumberText, _parText, _distanceText;
  engine::Ref<engine::GameObject> _selectedIndicator;
  engine::Ref<engine::Button> _selectButton;
  // Set by Init from the distance text's own object, replacing a value assigned earlier; stays as
  // it was when there is no distance text.
  engine::Ref<Shared::TextUIColorModeResponder> _distanceTextColorResponder;

  void Init(const std::string& holeStr, const std::string& holeNumberStr, const std::string& parStr,
            const std::string& distanceStr);
  engine::Button* SelectButton() const { return _selectButton.get(); }
  bool IsSelected() const { return _isSelected; }
  void SetIsSelected(bool value);

 protected:
  void Awake() override;

 private:
  bool _isSelected = false;
};

// Shows a data source as a scrolling row of cells and reports the tapped one.
class HoleSelectionTable : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleSelection.HoleSelectionTable")
 public:
  static constexpr const char* HoleKey = "golf_hole_title";
  static constexpr const char* ParKey = "golf_lbl_par";

  // Carries the tapped index and the hole's data, which is empty when the data source has none for
  // that index.
  engine::Event<int, const std::optional<HoleSelectionInfo>&> OnHoleSelected;
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::PrefabRef _cellPrefab;
  // Added to the content's x position whenever SetScrollPosition runs.
  float _cellPositionBuffer = 3.0f;
  // When false, SetScrollPosition returns at once and the content stays where it is.
  bool _adjustPosition = true;
  engine::Ref<engine::GridLayoutGroup> _gridLayout;

  void SetDataSource(std::shared_ptr<IHoleSelectionDataSource> dataSource);
  void RefreshTable();
  void SetScrollPosition(int index);
  void ClearTableContent();
  static std::array<std::string, 4> GetHoleInfoStr(const HoleSelectionInfo& info);
  void OnTableEntrySelected(int index);

  engine::RectTransform* _tableContent() const;
  int selectedCellIndex() const { return _selectedCellIndex; }
  HoleSelectionTableCell* selectedCell() const { return _selectedCell.get(); }
  HoleSelectionTableCell* CellAt(int index) const;

 private:
  void OnCellTapped(int index, HoleSelectionTableCell* cell);
  std::shared_ptr<IHoleSelectionDataSource> _dataSource;
  // Written by RefreshTable alone, so a tap does not change what selectedCellIndex returns.
  int _selectedCellIndex = 0;
  engine::Ref<HoleSelectionTableCell> _selectedCell;
  // Empty after a refresh until the first tap; OnCellTapped then falls back to _selectedCell to
  // find the mark to remove.
  engine::Ref<HoleSelectionTableCell> _lastTappedCell;
};

}  // namespace Talvik::Features::HoleSelection
