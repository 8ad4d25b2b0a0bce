/*
 * Runs the tile matching board: it lays out a level, takes tapped tiles into the tray, removes
 * triples and decides the end of the game. A tap goes through TileTapped to
 * GenerateTilePositionsAtBottom, which starts the flight, and the end of that flight calls
 * CheckForTileElimination. A removed triple leads back to GenerateTilePositionsAtBottom, where an
 * empty count wins; a full tray without a triple loses. The tray has no list of its own: its
 * content and order are the children of BottomTileParentTransform. TileCanBeTapped holds off taps
 * during a flight.
 */
#include "SubGames/puzzles/tile_matching/board_controller.h"

#include <algorithm>
#include <limits>

#include "SubGames/puzzles/tile_matching/core/level_generator.h"
#include "SubGames/puzzles/tile_matching/core/tray.h"
#include "SubGames/puzzles/tile_matching/stackora_sound_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_node.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace Stackora {

using QuorKit::Analytics::AnalyticsEventsExtras;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
constexpr auto kMode = AnalyticsEventsExtras::GameModes::GMODE_1P;
constexpr float kFlight = 0.4f;

// A negative cached number means the level has not been read yet; later calls answer from the
// cache, which SetLevelNo keeps equal to the preference.
int BoardController::LevelNo() {
  if (__currentLevelNo < 0)
    __currentLevelNo = engine::Preferences::GetIntIn(key_BreviloLevel, 1, 1, std::numeric_limits<int>::max());
  return __currentLevelNo;
}

void BoardController::SetLevelNo(int level) {
  __currentLevelNo = level;
  engine::Preferences::SetInt(key_BreviloLevel, level);
}

void BoardController::Awake() {
  // A second board removes itself and leaves Instance alone; OnDestroy makes the same comparison,
  // so its removal does not clear the pointer of the first.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void BoardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BoardController::Start() {
  if (BottomTileParentTransform) {
    const engine::Rect tray = BottomTileParentTransform->rect();
    // The largest square that lets a full tray fit: if it is 700 wide, 90 high and has 7 places,
    // min(90, 100) gives 90.
    _bottomTileSize = std::min(tray.height, tray.width / _numberOfTileCanBePlacedAtBottomPanel);
  }
  _loadedLevel = Level();
  _tileConnectivity = Level();
  StartGame();
}

void BoardController::StartGame() {
  // Level numbers count from 1, level indices from 0.
  LoadLevel(LevelNo() - 1);
  SystemAnalyticsHandler::OnGameStarted(kMode, LevelNo());
}

void BoardController::LoadLevel(int levelIndex) {
  if (m_LevelText) m_LevelText->SetText("Level - " + std::to_string(levelIndex + 1));
  Level level;
  if (levelIndex >= 0 && levelIndex < static_cast<int>(Levels.size())) {
    level = Levels[levelIndex];
  } else {
    // Past the authored levels the board is generated. The generator's bounds include hi, hence
    // the + 1, and the max keeps the range from being empty: lo = 3, hi = 2 becomes Range(3, 4).
    Generator::LevelGenerator(level, levelIndex, static_cast<int>(TileIcons.size()),
                              [](int lo, int hi) { return engine::Random::Range(lo, std::max(lo, hi) + 1); });
  }
  if (m_TileParentTransform) LoadLevel(level, *m_TileParentTransform);
  // Must follow the layout, because the tutorial looks its tiles up in _tileMap.
  if (levelIndex == 0) TutorialActivation(true);
}

void BoardController::CopyLevel(const Level& from, Level& to) {
  // The editor keeps the board switched off; there rows saved without cells become editable.
  Stackora::CopyLevel(from, to, _tileConnectivity, !gameObject().activeInHierarchy());
}

void BoardController::LoadLevel(const Level& level, engine::RectTransform& holder) {
  // Play changes the copy, as tapped cells are set to 0, so the authored level stays whole.
  CopyLevel(level, _loadedLevel);
  _tileMap.clear();
  const engine::Rect box = holder.rect();
  // The side fits the grid both ways without passing defaultTileSize: a 600 by 800 box with 8
  // columns and 10 rows gives min(75, 80) = 75. The max with 1 avoids a division by zero for an
  // empty level.
  const float side = std::min({static_cast<float>(defaultTileSize), box.width / std::max(1, level.MaxColumn),
                               box.height / std::max(1, level.MaxRow)});
  for (int i = 0; i < static_cast<int>(_loadedLevel.Layers.size()); ++i)
    for (int j = 0; j < static_cast<int>(_loadedLevel.Layers[i].Row.size()); ++j)
      for (int k = 0; k < static_cast<int>(_loadedLevel.Layers[i].Row[j].Col.size()); ++k) {
        const int v = _loadedLevel.Layers[i].Row[j].Col[k];
        if (v <= 0 || !m_TileTemplate) continue;
        ++_tileRemainOnBoard;
        auto* tile = m_TileTemplate.Instantiate(&holder.transform()).GetComponent<Tile>();
        if (!tile) continue;
        const int id = IndexToTileId(i, j, k, _loadedLevel);
        tile->gameObject().SetName("Tile" + std::to_string(id));
        _tileMap[id] = tile;
        tile->SetTile(id, v, side);
        // Only a tile whose connectivity count is below 1 starts active; the others wait for
        // UpdateConnectivity to bring their count down.
        tile->TileActivation(_tileConnectivity.At(i, j, k) < 1);
        Layout(*tile, i, j, k, side);
      }
  TileCanBeTapped = true;
}

// Centres the grid on the holder and shifts each layer half a tile right and down. With 5 columns,
// 5 rows and a side of 80, layer 1, row 0, column 0 lands at x = 80 * (0.5 - 2) = -120 and y = 80
// * (2 - 0.5) = 120.
void BoardController::Layout(Tile& tile, int layer, int row, int column, float side) {
  const float half = layer / 2.0f;
  const float x = side * (half + column - (_loadedLevel.MaxColumn - 1) / 2.0f);
  const float y = side * ((_loadedLevel.MaxRow - 1) / 2.0f - row - half);
  if (tile._rectTransform) tile._rectTransform->SetAnchoredPosition({x, y});
}

// Passes the change on to the function of the same name and, if asked, updates the view of each
// reported tile. A tile already destroyed or never made is skipped.
void BoardController::UpdateConnectivity(int tileId, int delta, bool updateViews, Level& level) {
  Stackora::UpdateConnectivity(tileId, delta, level, _tileConnectivity, [&](TileIndex t, int count) {
    if (!updateViews) return;
    const auto view = _tileMap.find(IndexToTileId(t.layer, t.row, t.column, level));
    if (view != _tileMap.end() && view->second) view->second->TileActivation(count < 1);
  });
}

// Follows sibling order, which is the order matches are looked for in. The pointers are for
// immediate use; code that waits for a tween keeps Refs instead.
std::vector<Tile*> BoardController::TrayTiles() const {
  std::vector<Tile*> tiles;
  if (!BottomTileParentTransform) return tiles;
  for (int i = 0; i < BottomTileParentTransform->transform().childCount(); ++i)
    if (auto* t = BottomTileParentTransform->transform().GetChild(i)->gameObject().GetComponent<Tile>()) tiles.push_back(t);
  return tiles;
}

int BoardController::GetChildIndex(int type) const {
  std::vector<int> types;
  for (const Tile* t : TrayTiles()) types.push_back(t->TypeId);
  return Stackora::GetChildIndex(types, type);
}

void BoardController::TileTapped(Tile& tile) {
  if (!TileCanBeTapped || !BottomTileParentTransform) return;
  if (auto* sound = SoundManager::Instance) sound->PlayMusic(AudioType::TAP);
  // A tile in the tray must not be tapped again.
  if (tile.m_BackgroundImage) tile.m_BackgroundImage->raycastTarget = false;
  // Into the tray: keep the tile where it is on screen, then put it just after its group.
  const engine::Vector3 world = tile.transform().position();
  tile.transform().SetParent(&BottomTileParentTransform->transform(), true);
  tile.transform().SetPosition(world);
  tile.transform().SetSiblingIndex(GetChildIndex(tile.TypeId));
  GenerateTilePositionsAtBottom(tile.Id);
  // Comes after the move, since the tutorial works out its step from the number of tiles in the
  // tray.
  if (TutorialStarted) UpdateTutorial();
}

// Takes the id of a tile just put in the tray, or -1 to close the gaps after a match. The
// remaining count covers board and tray together and drops only when a triple is gone, so 0 means
// everything is matched.
void BoardController::GenerateTilePositionsAtBottom(int newTileId) {
  if (_tileRemainOnBoard < 1) {
    GameFinish(true);
    return;
  }
  if (newTileId >= 0) {
    const auto view = _tileMap.find(newTileId);
    if (view != _tileMap.end() && view->second && view->second->_rectTransform) {
      TileCanBeTapped = false;
      Tile& tile = *view->second;
      // The place of the new tile, last of its group: if the index just after the group is 3, p is
      // 2. It is taken now and used when the flight ends; with taps blocked until then, no
      // newcomer can shift it.
      const int p = GetChildIndex(tile.TypeId) - 1;
      engine::Ref<BoardController> self(this);
      engine::tween::Size(*tile._rectTransform, {_bottomTileSize, _bottomTileSize}, kFlight).OnComplete([self, p] {
        if (!self) return;
        self->TileCanBeTapped = true;
        self->CheckForTileElimination(p);
      });
      const TileIndex at = TileIdToIndex(newTileId, _loadedLevel);
      // Empties the cell and lowers the counts of the connected tiles at once, so those set free
      // light up while this one is still flying.
      if (_loadedLevel.Has(at.layer, at.row, at.column)) _loadedLevel.Layers[at.layer].Row[at.row].Col[at.column] = 0;
      UpdateConnectivity(newTileId, -1, true, _loadedLevel);
    }
  }
  const auto tray = TrayTiles();
  // Every tray tile is sent to its place, as one inserted in the middle pushes the later ones
  // along. With 7 places and a size of 90, index 0 goes to -270 and index 3 to 0.
  for (int i = 0; i < static_cast<int>(tray.size()); ++i)
    if (tray[i]->_rectTransform)
      engine::tween::AnchorMove(*tray[i]->_rectTransform, {_bottomTileSize * (i - (kTrayPlaces - 1) / 2.0f), 0}, kFlight)
          .SetEase(engine::Ease::InQuad);
}

void BoardController::CheckForTileElimination(int p) {
  auto tray = TrayTiles();
  std::vector<int> types;
  for (const Tile* t : tray) types.push_back(t->TypeId);
  if (IsTripleEndingAt(types, p)) {
    auto* parent = BottomTileParentTransform->transform().parent();
    std::vector<engine::Ref<Tile>> triple = {tray[p - 2], tray[p - 1], tray[p]};
    // Taken out of the tray before they shrink, so the three no longer count as tray tiles for
    // taps made during the animation.
    for (auto& t : triple) t->transform().SetParent(parent, true);
    if (auto* sound = SoundManager::Instance) sound->PlayMusic(AudioType::MATCHED);
    if (m_TileMatchedParticle) {
      m_TileMatchedParticle->transform().SetPosition(triple[1]->transform().position());
      m_TileMatchedParticle->Play();
    }
    if (TutorialStarted) TutorialActivation(false);
    engine::Ref<BoardController> self(this);
    for (size_t i = 0; i < triple.size(); ++i) {
      auto shrink = engine::tween::Scale(triple[i]->transform(), 0.0f, kFlight);
      // The shrinks are equally long, so only the last one carries the clean-up, which then runs
      // once per triple.
      if (i + 1 == triple.size())
        shrink.OnComplete([self, triple] {
          // The tiles are destroyed before the board is tested, so they go even if the board is
          // already gone.
          for (const auto& t : triple)
            if (t) engine::Destroy(t->gameObject());
          if (!self) return;
          self->_tileRemainOnBoard -= 3;
          self->GenerateTilePositionsAtBottom(-1);
        });
    }
    return;
  }
  // Reached only without a triple, so a tile that fills the last place and completes a match does
  // not lose the game.
  if (static_cast<int>(tray.size()) >= _numberOfTileCanBePlacedAtBottomPanel) GameFinish(false);
}

void BoardController::GameFinish(bool won) {
  // Read before SetLevelNo, so the end panel is given the level just played and not the next one.
  const int level = LevelNo();
  engine::Ref<BoardController> self(this);
  if (auto* panel = QuorKit::UI::GameEndPanel::Instance) panel->ShowGameEndPanel(won, level, [self] {
      if (self) self->RestartGame();
    });
  TileCanBeTapped = false;
  if (!won) {
    SystemAnalyticsHandler::OnGameComplete(-1, kMode, level);
    // A lost level is played again under the same number, so its next start is reported right
    // away.
    SystemAnalyticsHandler::OnGameStarted(kMode, level);
    return;
  }
  // Saturates instead of overflowing: at the largest int the level stays where it is.
  SetLevelNo(engine::AddSaturating(level, 1));
  ++levelCounter;
  SystemAnalyticsHandler::OnGameComplete(1, kMode, LevelNo());
  // An even counter means every second win asks for an advertisement.
  if (levelCounter % 2 == 0)
    if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->ShowInterstitialAdForced();
}

// Resets nothing itself. After a win the stored level has already moved on, so the restart leads
// to the next level.
void BoardController::RestartGame() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void BoardController::BackToLobby() {
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog) return;
  dialog->ShowConfirmationPanel(ConfirmationPanel::DEFAULT_QUIT_MESSAGE,
                                [] {
                                  // The manager is looked up when the button is pressed, as it may
                                  // have gone since the dialog opened.
                                  if (auto* gm = GameManager::Instance) gm->CloseGame();
                                },
                                [] {
                                  if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
                                },
                                "YES", "NO", "CONFIRM");
}

void BoardController::ShowSettings() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

void BoardController::TutorialActivation(bool start) {
  TutorialStarted = start;
  // Lets the hand appear straight on its first tile instead of flying in from wherever it was
  // left.
  handPlaced_ = false;
  if (m_HandImageTransform) m_HandImageTransform->gameObject().SetActive(start);
  UpdateTutorial();
}

void BoardController::UpdateTutorial() {
  if (!TutorialStarted) {
    for (int id : {0, 1, 5}) {
      const auto view = _tileMap.find(id);
      // Only tiles still on the board are switched back on; those in the tray or in a matched
      // triple keep their state.
      if (view != _tileMap.end() && view->second && view->second->transform().parent() == &m_TileParentTransform->transform())
        view->second->TileActivation(true);
    }
    return;
  }
  const int inTray = static_cast<int>(TrayTiles().size());
  // Walks kTutorialOrder from its end: an empty tray leads to entry 5, two tiles in the tray to
  // entry 3. The entries below the lead are switched off, so just one of the listed board tiles
  // invites a tap.
  const int lead = std::clamp(5 - inTray, 0, 5);
  for (int i = 0; i <= lead; ++i) {
    const auto view = _tileMap.find(kTutorialOrder[i]);
    if (view == _tileMap.end() || !view->second) continue;
    if (view->second->transform().parent() == &m_TileParentTransform->transform()) view->second->TileActivation(i == lead);
  }
  if (!m_HandImageTransform) return;
  auto& hand = *m_HandImageTransform;
  // The pulse repeats without end, so the old one must be stopped or each step would add another.
  // The scale is then reset, since the pulse may have been cut off halfway.
  engine::Tween::KillTarget(hand.transform());
  engine::Tween::KillTarget(hand);
  hand.transform().SetLocalScale(engine::Vector3::one());
  engine::tween::Scale(hand.transform(), 1.3f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  const auto target = _tileMap.find(kTutorialOrder[lead]);
  if (target == _tileMap.end() || !target->second) return;
  // Flies to where the tile is on each frame of the flight, since at the level's start the tiles
  // are laid out on screen only after this call; there the hand appears on its tile at once.
  engine::Ref<engine::RectTransform> handRef(&hand);
  engine::Ref<Tile> tile = target->second;
  const engine::Vector3 from = hand.transform().position();
  const bool appear = !handPlaced_;
  handPlaced_ = true;
  engine::Tween::Value(0.0f, 1.0f, kFlight, [handRef, tile, from, appear](float t) {
    // With appear set the fraction is 1 on each frame, so the hand stays on the tile from the
    // first one. SetTarget ties the flight to the hand, which lets KillTarget stop it at the next
    // step.
    if (handRef && tile)
      handRef->transform().SetPosition(engine::Vector3::Lerp(from, tile->transform().position(), appear ? 1 : t));
  }).SetTarget(hand.transform());
}

}  // namespace Stackora
