/*
 * Edits a level held in _level and converts levels to and from JSON. EditLevel or SaveOptions puts
 * a level there, LoadLevel recounts its tiles and fills the layer choice, and LayerChanged draws
 * the chosen layer as a grid of tiles. A tap on an icon selects a type; a tap on a grid tile
 * changes the cell, the counts and the view together, without a full redraw. SaveLevel writes a
 * stripped copy under the number typed in. Cells hold type k for the icon at index k - 1, an
 * offset that runs through the counts and the selection.
 */
#include "SubGames/puzzles/tile_matching/level_editor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <nlohmann/json.hpp>

#include "SubGames/puzzles/tile_matching/core/level_generator.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/ui_node.h"

namespace Stackora {

namespace {
// A whole number typed into an option, blanks around it allowed; none for anything else.
std::optional<int> ParseWhole(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not part of the number, so the end test
  // rejects "12a"; a number too large for int comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

// Resets the choice to the first option without raising onValueChanged; a caller that depends on
// the new value has to refresh itself.
void OptionChoice::SetOptions(std::vector<std::string> names) {
  options = std::move(names);
  value = 0;
  if (label) label->SetText(options.empty() ? "-" : options[0]);
}

// Clamps v into the options and raises onValueChanged even when the value stays the same. Without
// options it does nothing.
void OptionChoice::SetValue(int v) {
  if (options.empty()) return;
  v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  value = v;
  if (label) label->SetText(options[v]);
  onValueChanged.Raise(v);
}

void LevelEditor::LevelGenerator(Level& level, int levelIndex) {
  // The number of icons becomes the number of types the generator may use. Its draws include both
  // ends, hence the + 1 on the upper bound, and the max keeps the bounds in order.
  Generator::LevelGenerator(level, levelIndex, static_cast<int>(Icons().size()),
                            [](int lo, int hi) { return engine::Random::Range(lo, std::max(lo, hi) + 1); });
}

const std::vector<std::shared_ptr<engine::Sprite>>& LevelEditor::Icons() {
  // The function returns a reference, so the empty list has to outlive the call.
  static const std::vector<std::shared_ptr<engine::Sprite>> none;
  if (BoardController::Instance) return BoardController::Instance->TileIcons;
  if (Instance && Instance->m_Board) return Instance->m_Board->TileIcons;
  return none;
}

void LevelEditor::Awake() {
  // The first editor keeps the role; a later one destroys its own game object and leaves Instance
  // alone.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void LevelEditor::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the editor that is still in use.
  if (Instance == this) Instance = nullptr;
}

void LevelEditor::Start() {
  if (m_SelectedTile) m_SelectedTile->SetTile(0, 1, 90);
  for (int i = 0; i < IconCount() && m_TileTemplate && m_IconHolderTransform; ++i) {
    auto* tile = m_TileTemplate.Instantiate(&m_IconHolderTransform->transform()).GetComponent<Tile>();
    if (!tile) continue;
    tile->gameObject().SetName("Icon" + std::to_string(i));
    // The id is the icon's index and the type is one more; TappedOnATile reads the id back as the
    // selected icon.
    tile->SetTile(i, i + 1, -0.8f);
    tile->SetCnt(0);
    _iconTiles.push_back(tile);
  }
  // Indexed by type, so it needs one slot more than there are icons; slot 0 stays unused.
  _iconAppearenceCounter.assign(IconCount() + 1, 0);
  _level = Level();
  if (m_LevelDropdown && m_Board) {
    std::vector<std::string> names;
    for (size_t i = 0; i < m_Board->Levels.size(); ++i) names.push_back("Level " + std::to_string(i + 1));
    m_LevelDropdown->SetOptions(names);
  }
  if (m_LayerDropdown) m_LayerDropdown->onValueChanged.Subscribe([this](int) { LayerChanged(); });
  if (m_Board) m_Board->gameObject().SetActive(false);
  engine::Time::targetFrameRate = 5;
}

void LevelEditor::EditLevel() {
  if (!m_Board || !m_LevelDropdown || m_Board->Levels.empty()) return;
  // The choice's value counts from 0 and indexes Levels directly; the message shows it from 1.
  _loadedLevelIndex = m_LevelDropdown->value;
  // A Level owns its cells by value, so edits to _level do not reach the board's list.
  m_Board->CopyLevel(m_Board->Levels[_loadedLevelIndex], _level);
  LoadLevel();
  Say("Editing level " + std::to_string(_loadedLevelIndex + 1));
}

void LevelEditor::LoadLevel() {
  // Counts from scratch, so it is right after any replacement of _level. Types without an icon are
  // left out of the counts but stay in the level.
  _iconAppearenceCounter.assign(IconCount() + 1, 0);
  for (const auto& layer : _level.Layers)
    for (const auto& row : layer.Row)
      for (int v : row.Col)
        if (v > 0 && v < static_cast<int>(_iconAppearenceCounter.size())) ++_iconAppearenceCounter[v];
  for (size_t i = 0; i < _iconTiles.size(); ++i)
    if (_iconTiles[i]) _iconTiles[i]->SetCnt(_iconAppearenceCounter[i + 1]);
  if (!m_LayerDropdown) return;
  std::vector<std::string> names;
  for (size_t i = 0; i < _level.Layers.size(); ++i) names.push_back("Layer " + std::to_string(i + 1));
  m_LayerDropdown->SetOptions(names);
  // SetOptions has gone back to the first layer without raising the event, so the grid must be
  // redrawn by hand.
  LayerChanged();
}

void LevelEditor::LayerChanged() {
  if (!m_MiddlePanelTransform) return;
  auto& grid = m_MiddlePanelTransform->transform();
  // Going backward keeps the remaining indices valid whether or not a child leaves the list at
  // once.
  for (int i = grid.childCount() - 1; i >= 0; --i) engine::Destroy(grid.GetChild(i)->gameObject());
  _boardTile.clear();
  const int layer = m_LayerDropdown ? m_LayerDropdown->value : 0;
  if (layer < 0 || layer >= static_cast<int>(_level.Layers.size()) || !m_TileTemplate) return;
  const auto& rows = _level.Layers[layer].Row;
  // The tiles shrink so that the largest layer fits in 700 units, up to a side of 60: 14 rows give
  // 50, while 10 rows would allow 70 and get 60. Using the level's size rather than the layer's
  // keeps the side equal on all layers.
  const float side = std::min({60.0f, 700.0f / std::max(1, _level.MaxRow), 700.0f / std::max(1, _level.MaxColumn)});
  _boardTile.resize(rows.size());
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const int cells = static_cast<int>(rows[r].Col.size());
    _boardTile[r].resize(cells);
    for (int c = 0; c < cells; ++c) {
      auto* tile = m_TileTemplate.Instantiate(&grid).GetComponent<Tile>();
      if (!tile) continue;
      tile->SetTile(IndexToTileId(layer, r, c, _level), rows[r].Col[c], side);
      if (tile->_rectTransform)
        tile->_rectTransform->SetAnchoredPosition(
            {side * (c - (cells - 1) / 2.0f), side * ((static_cast<int>(rows.size()) - 1) / 2.0f - r)});
      _boardTile[r][c] = tile;
    }
  }
}

void LevelEditor::TappedOnATile(Tile& tile) {
  if (tile.IsIcon) {
    _selectedIconIndex = tile.Id;
    if (m_SelectedTile) m_SelectedTile->SetTile(0, _selectedIconIndex + 1, 90);
    return;
  }
  const TileIndex at = TileIdToIndex(tile.Id, _level);
  // SaveOptions can replace _level while the old grid is still shown, so an id may decode to a
  // cell the new level does not have.
  if (!_level.Has(at.layer, at.row, at.column)) return;
  int& cell = _level.Layers[at.layer].Row[at.row].Col[at.column];
  auto count = [&](int type, int delta) {
    // Type 0 is an empty cell and has no count, so clearing or filling a cell can pass through
    // here unchanged.
    if (type <= 0 || type >= static_cast<int>(_iconAppearenceCounter.size())) return;
    _iconAppearenceCounter[type] += delta;
    if (type - 1 < static_cast<int>(_iconTiles.size()) && _iconTiles[type - 1])
      _iconTiles[type - 1]->SetCnt(_iconAppearenceCounter[type]);
  };
  const int selected = _selectedIconIndex + 1;
  count(tile.TypeId, -1);
  // Tapping a cell that already has the selected type clears it. With type 3 selected, a 3 becomes
  // 0, while a 5 becomes 3 and moves one from the count of 5 to that of 3.
  cell = tile.TypeId == selected ? 0 : selected;
  count(cell, +1);
  Tile* view = at.row < static_cast<int>(_boardTile.size()) && at.column < static_cast<int>(_boardTile[at.row].size())
                   ? _boardTile[at.row][at.column].get()
                   : &tile;
  // Keeps the side that LayerChanged worked out, or 60 where the view has no transform.
  if (view) view->SetTile(tile.Id, cell, view->_rectTransform ? view->_rectTransform->sizeDelta().x : 60);
}

// Opening fills the fields from the current level. Closing redraws only if SaveOptions made a new
// level in the meantime.
void LevelEditor::OptionPanel(bool show) {
  if (m_OptionPanel) m_OptionPanel->SetActive(show);
  if (show) {
    if (m_InputLayer) m_InputLayer->SetText(std::to_string(_level.Layers.size()));
    if (m_InputRow) m_InputRow->SetText(std::to_string(_level.MaxRow));
    if (m_InputColumn) m_InputColumn->SetText(std::to_string(_level.MaxColumn));
    return;
  }
  if (_optionChanged) LoadLevel();
  _optionChanged = false;
}

void LevelEditor::SaveOptions() {
  const auto layers = ParseWhole(m_InputLayer ? m_InputLayer->text() : "");
  const auto rows = ParseWhole(m_InputRow ? m_InputRow->text() : "");
  const auto columns = ParseWhole(m_InputColumn ? m_InputColumn->text() : "");
  // The tests for a missing number come first, so none of the dereferences after them touches an
  // empty optional.
  if (!layers || !rows || !columns || *layers < 1 || *layers > kMaxLayers || *rows < 1 || *rows > kMaxSide ||
      *columns < 1 || *columns > kMaxSide) {
    Say("Layers must be 1 to " + std::to_string(kMaxLayers) + ", rows and columns 1 to " + std::to_string(kMaxSide));
    return;
  }
  // An unchanged shape returns here and keeps the tiles; any other shape replaces the level with
  // an empty one.
  if (*layers == static_cast<int>(_level.Layers.size()) && *rows == _level.MaxRow && *columns == _level.MaxColumn) return;
  _level = EmptyLevel(*layers, *rows, *columns);
  _optionChanged = true;
  Say("New level of " + std::to_string(*layers) + " layers, " + std::to_string(*rows) + " x " + std::to_string(*columns));
}

void LevelEditor::LevelVisibility(bool show) {
  if (!m_LevelViewerTransform) return;
  auto& viewer = m_LevelViewerTransform->transform();
  // The previous preview goes on showing as well as on hiding, so that repeated previews do not
  // pile up in the viewer.
  for (int i = viewer.childCount() - 1; i >= 0; --i) engine::Destroy(viewer.GetChild(i)->gameObject());
  m_LevelViewerTransform->gameObject().SetActive(show);
  if (show && m_Board) m_Board->LoadLevel(_level, *m_LevelViewerTransform);
}

void LevelEditor::ModifyDataBeforeSave(Level& level) {
  for (auto& layer : level.Layers)
    for (auto& row : layer.Row)
      if (std::none_of(row.Col.begin(), row.Col.end(), [](int v) { return v > 0; })) row.Col.clear();
}

void LevelEditor::SaveLevel() {
  if (_loadedLevelIndex < 0 || (m_Board && _loadedLevelIndex > static_cast<int>(m_Board->Levels.size()))) {
    engine::Log::Info("Level in not loaded yet");
    Say("Load a level first");
    return;
  }
  // The number to save under is typed separately and may differ from that of the level being
  // edited.
  const auto index = ParseWhole(m_InputNewLevelIndex ? m_InputNewLevelIndex->text() : "");
  if (!index || *index < 1 || *index > 100000) {
    Say("The level number must be a whole number from 1 to 100000");
    return;
  }
  // Stripping a copy leaves _level with its full rows if the write fails.
  Level saved = _level;
  ModifyDataBeforeSave(saved);
  if (!engine::DataFolder::WriteText(SavedLevelName(*index), LevelToJson(saved))) {
    engine::Log::Error("Level " + std::to_string(*index) + " could not be saved");
    Say("Level " + std::to_string(*index) + " could not be saved");
    return;
  }
  engine::Log::Info("Level " + std::to_string(*index) + " Saved");
  Say("Level " + std::to_string(*index) + " Saved");
  // Editing goes on from the data just written, and LoadLevel brings the counts and the grid in
  // line with it.
  if (m_Board) m_Board->CopyLevel(saved, _level);
  LoadLevel();
}

void LevelEditor::Say(const std::string& text) {
  if (m_MessageText) m_MessageText->SetText(text);
}

void LevelTester::Start() {
  if (!m_LevelDropdown || !m_Board) return;
  std::vector<std::string> names;
  for (size_t i = 0; i < m_Board->Levels.size(); ++i) names.push_back("Level " + std::to_string(i + 1));
  m_LevelDropdown->SetOptions(names);
}

void LevelTester::TestLevel() { engine::Log::Info("Level Tester is not impleted yet"); }

// Rejects the whole list at the first bad record: the result is empty and error says why. An empty
// "levels" array also gives an empty result but leaves error untouched, so a caller that must tell
// the two apart should clear error beforehand.
std::vector<Level> ParseLevels(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::vector<Level>{};
  };
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("levels") || !json["levels"].is_array())
    return fail("not a level list");
  std::vector<Level> levels;
  for (const auto& record : json["levels"]) {
    const std::string where = "level " + std::to_string(levels.size() + 1) + ": ";
    // A missing key falls back to null, which is not an integer, so absent and mistyped sizes fail
    // alike.
    if (!record.is_object() || !record.value("MaxRow", nlohmann::json()).is_number_integer() ||
        !record.value("MaxColumn", nlohmann::json()).is_number_integer() || !record.contains("Layers") ||
        !record["Layers"].is_array())
      return fail(where + "needs MaxRow, MaxColumn and Layers");
    Level level;
    level.MaxRow = record["MaxRow"];
    level.MaxColumn = record["MaxColumn"];
    if (level.MaxRow < 1 || level.MaxColumn < 1 || level.MaxRow > 64 || level.MaxColumn > 64)
      return fail(where + "a size outside 1 to 64");
    for (const auto& layerJson : record["Layers"]) {
      const int i = static_cast<int>(level.Layers.size());
      if (!layerJson.is_object() || !layerJson.contains("Row") || !layerJson["Row"].is_array() ||
          static_cast<int>(layerJson["Row"].size()) > level.MaxRow - i)
        return fail(where + "layer " + std::to_string(i + 1) + " has more rows than its place allows");
      BlockLayer layer;
      for (const auto& rowJson : layerJson["Row"]) {
        Row row;
        if (!rowJson.is_object() || !rowJson.contains("Col") || !rowJson["Col"].is_array())
          return fail(where + "a row without Col");
        for (const auto& v : rowJson["Col"]) {
          if (!v.is_number_integer() || v.get<int>() < 0) return fail(where + "a cell that is not a tile type");
          row.Col.push_back(v.get<int>());
        }
        // Shorter rows pass, including those without cells that ModifyDataBeforeSave leaves
        // behind.
        if (static_cast<int>(row.Col.size()) > level.MaxColumn - i)
          return fail(where + "layer " + std::to_string(i + 1) + " has a row wider than its place allows");
        layer.Row.push_back(std::move(row));
      }
      level.Layers.push_back(std::move(layer));
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

// Gives a single record of the kind ParseLevels reads inside "levels", without that outer list.
std::string LevelToJson(const Level& level) {
  nlohmann::json layers = nlohmann::json::array();
  for (const auto& layer : level.Layers) {
    nlohmann::json rows = nlohmann::json::array();
    // The nested braces form an object with the key "Col"; a row without cells becomes an empty
    // array and so keeps its place.
    for (const auto& row : layer.Row) rows.push_back({{"Col", row.Col}});
    layers.push_back({{"Row", rows}});
  }
  return nlohmann::json{{"MaxRow", level.MaxRow}, {"MaxColumn", level.MaxColumn}, {"Layers", layers}}.dump();
}

}  // namespace Stackora
