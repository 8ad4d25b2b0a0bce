#pragma once
// The tile-matching game: the level laid out in layers on the board, taps that fly free tiles
// into the tray, triples that vanish, the level result, and the tutorial of level 1.

#include <map>
#include <memory>
#include <vector>

#include "SubGames/puzzles/tile_matching/core/stackora_level.h"
#include "SubGames/puzzles/tile_matching/tile.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "hub/matchmaking/ui_particles.h"

namespace Stackora {

class BoardController : public engine::Component {
 public:
  static inline BoardController* Instance = nullptr;
  static constexpr const char* key_BreviloLevel = "BV_Level";
  static inline int levelCounter = 0;
  static inline int __currentLevelNo = -1;

  std::vector<std::shared_ptr<engine::Sprite>> TileIcons;
  engine::Ref<engine::RectTransform> BottomTileParentTransform;  // the tray
  std::vector<Level> Levels;                                      // level n at index n - 1
  int defaultTileSize = 96;
  bool TileCanBeTapped = false;
  bool TutorialStarted = false;
  engine::Template<> m_TileTemplate;
  engine::Ref<QuorKit::UI::UiParticles> m_TileMatchedParticle;
  engine::Ref<engine::RectTransform> m_TileParentTransform;
  engine::Ref<engine::RectTransform> m_HandImageTransform;
  engine::Ref<engine::Text> m_LevelText;
  Level _loadedLevel;
  Level _tileConnectivity;
  float _bottomTileSize = 80;
  int _numberOfTileCanBePlacedAtBottomPanel = 8;
  int _tileRemainOnBoard = 0;
  std::map<int, engine::Ref<Tile>> _tileMap;

  static int LevelNo();
  static void SetLevelNo(int level);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void LoadLevel(int levelIndex);
  void LoadLevel(const Level& level, engine::RectTransform& holder);
  void CopyLevel(const Level& from, Level& to);
  void UpdateConnectivity(int tileId, int delta, bool updateViews, Level& level);
  int GetChildIndex(int type) const;
  void GenerateTilePositionsAtBottom(int newTileId);
  void CheckForTileElimination(int trayPosition);
  void GameFinish(bool won);
  void RestartGame();
  void BackToLobby();
  void ShowSettings();
  void TutorialActivation(bool start);
  void UpdateTutorial();

  // A free tile's tap (the tile's button ends here while the board plays).
  void TileTapped(Tile& tile);
  // The tiles in the tray, in order.
  std::vector<Tile*> TrayTiles() const;

 private:
  void Layout(Tile& tile, int layer, int row, int column, float side);
  // The hand has been on a tile since the tutorial began; until then it appears on its first one.
  bool handPlaced_ = false;
};

// The tutorial leads through these tiles of level 1: the first triple is 4, 3 and 2.
inline constexpr int kTutorialOrder[6] = {0, 1, 5, 2, 3, 4};

}  // namespace Stackora
