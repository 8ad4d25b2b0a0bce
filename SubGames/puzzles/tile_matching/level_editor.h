#pragma once
// The level editor of the tile puzzle (development builds only): an authored level or a new shape
// edited layer by layer with a palette of icons and live counters, a preview, and saving to a
// file in the app data folder. The generator of levels past the authored list lives here too.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/tile_matching/board_controller.h"
#include "SubGames/puzzles/tile_matching/core/stackora_level.h"
#include "SubGames/puzzles/tile_matching/tile.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Stackora {

// A one-line choice among named options, stepped with its arrows.
class OptionChoice : public engine::Component {
 public:
  std::vector<std::string> options;
  int value = 0;
  engine::Ref<engine::Text> label;
  engine::Event<int> onValueChanged;

  void SetOptions(std::vector<std::string> names);
  void SetValue(int v);
  void Step(int delta) { SetValue(value + delta); }
};

class LevelEditor : public engine::Component {
 public:
  static inline LevelEditor* Instance = nullptr;

  engine::Ref<OptionChoice> m_LevelDropdown;
  engine::Ref<OptionChoice> m_LayerDropdown;
  engine::Ref<engine::GameObject> m_OptionPanel;
  engine::Ref<engine::InputField> m_InputLayer, m_InputRow, m_InputColumn, m_InputNewLevelIndex;
  engine::Ref<engine::RectTransform> m_MiddlePanelTransform;
  engine::Ref<engine::RectTransform> m_IconHolderTransform;
  engine::Ref<engine::RectTransform> m_LevelViewerTransform;
  engine::Template<> m_TileTemplate;
  engine::Ref<Tile> m_SelectedTile;
  engine::Ref<engine::Text> m_MessageText;  // what the editor tells its user
  engine::Ref<BoardController> m_Board;     // switched off: its levels, icons and layout only

  Level _level;
  std::vector<engine::Ref<Tile>> _iconTiles;
  std::vector<std::vector<engine::Ref<Tile>>> _boardTile;
  int _loadedLevelIndex = -1;
  std::vector<int> _iconAppearenceCounter;
  bool _optionChanged = false;
  int _selectedIconIndex = 0;

  // Sizes the editor accepts for a new level.
  static constexpr int kMaxLayers = 10, kMaxSide = 12;

  static void LevelGenerator(Level& level, int levelIndex);
  // The icons tiles are drawn with: the playing board's, else the editor's board's.
  static const std::vector<std::shared_ptr<engine::Sprite>>& Icons();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EditLevel();
  void OptionPanel(bool show);
  void SaveOptions();
  void LevelVisibility(bool show);
  void SaveLevel();
  void LayerChanged();
  void TappedOnATile(Tile& tile);

  // The file an edited level is saved to, in the app data folder.
  static std::string SavedLevelName(int index) { return "tile_level_" + std::to_string(index) + ".json"; }

 private:
  void LoadLevel();
  void ModifyDataBeforeSave(Level& level);
  void Say(const std::string& text);
  int IconCount() const { return static_cast<int>(Icons().size()); }
};

// The small tester scene's list of the authored levels.
class LevelTester : public engine::Component {
 public:
  engine::Ref<OptionChoice> m_LevelDropdown;
  engine::Ref<BoardController> m_Board;
  void Start() override;
  void TestLevel();
};

// Levels as JSON records (MaxRow, MaxColumn, Layers[].Row[].Col[]); a malformed record or one
// whose shape breaks the layer rule gives an empty list and the reason.
std::vector<Level> ParseLevels(const std::string& json, std::string* error);
std::string LevelToJson(const Level& level);

}  // namespace Stackora
