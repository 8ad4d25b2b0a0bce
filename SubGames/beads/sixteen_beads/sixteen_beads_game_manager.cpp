/*
 * Runs the sixteen-beads screen from menu to game end. The mode buttons and restarts ask for a
 * match, whose start callback sets the GameData mode and hands play to PlayGame through Began.
 * GameOver takes the first result of a game and shows the end panel after a short delay. The
 * glows, guide lines and kill texts drawn over the board are also kept here, driven by Update,
 * repeating timers and tweens.
 */
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_manager.h"

#include <algorithm>
#include <cmath>

#include "SubGames/beads/common/bead_art.h"
#include "SubGames/beads/common/bead_hub.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_audio.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_play_game.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace SixteenBeads {

using engine::Vector2;
using engine::Vector3;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using Hub = QuorKit::GameManagementSystem::GameManager;
using Modes = SystemAnalyticsHandler::GameModes;

namespace {

constexpr int kGlows = 8;
constexpr float kGlowScale = 1.7f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetButtonActive(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}

void HeaderBackground(bool on) {
  if (auto* header = QuorUI::BoardGameHeader::Instance) header->BackgroudSetActive(on);
}

// One frame of a glow's pulse: it grows towards 1.7 and fades out.
void Grow(engine::UIImage& glow, float dt) {
  // The step is a share of the distance left, capped at 1 so that a long frame lands on the target
  // instead of passing it. At dt 0.02 the share is 0.1: scale 1 becomes 1.07 and alpha 1 becomes
  // 0.9.
  const float t = std::min(1.0f, 5 * dt);
  const Vector3 s = glow.transform().localScale();
  const float next = s.x + (kGlowScale - s.x) * t;
  glow.transform().SetLocalScale({next, next, 1});
  engine::Color c = glow.color();
  c.a += (0 - c.a) * t;
  glow.SetColor(c);
}

void Reset(engine::UIImage& glow) {
  glow.transform().SetLocalScale(Vector3::one());
  engine::Color c = glow.color();
  c.a = 1;
  glow.SetColor(c);
}

}  // namespace

void GameManager::Awake() {
  Instance = this;
  // Invoke, InvokeRepeating and CancelInvoke find these by name, so the strings must match those
  // used further down.
  RegisterInvokable("ShowGameOverObject", [this] { ShowGameOverObject(); });
  RegisterInvokable("ResetEffect", [this] { ResetEffect(); });
  RegisterInvokable("ResetSubGlow", [this] { ResetSubGlow(); });
}

void GameManager::OnDestroy() {
  // The hub callbacks capture this, so they are disconnected as the manager goes away.
  hub_.Disconnect();
  engine::ReleaseInstance(Instance, *this);
}

void GameManager::Start() {
  QuorUI::ShowPortraitBoardGame();
  hub_.Connect({.playAgain = [this] { RestartGame(); }, .mainMenu = [this] { GoBackGameMenu(); },
                .restart = [this] { RestartGame(); }});
  if (m_P2P_Btn) m_P2P_Btn->onClick.AddListener([this] { PlayP2P(); });
  if (m_P2C_Btn) m_P2C_Btn->onClick.AddListener([this] { PlayP2C_ForCoinSystem(); });
  lineRectTransform.clear();
  for (const auto& line : m_LineImgs) {
    // Empty slots are skipped, so an index into lineRectTransform can differ from the one in
    // m_LineImgs.
    if (!line) continue;
    lineRectTransform.push_back(&static_cast<engine::RectTransform&>(line->transform()));
    // Zero size is how a line is hidden; DrawLineIndicate gives it a size again.
    lineRectTransform.back()->SetSizeDelta({0, 0});
  }
  // RestartGame leaves isRestarGame set, which makes Start go straight into the mode last played
  // instead of waiting at the menu.
  if (isRestarGame) {
    if (isPlayP2P) PlayP2P();
    else PlayP2C_ForCoinSystem();
  }
}

void GameManager::Update() {
  const float dt = engine::Time::deltaTime;
  // The flags, not the objects' active state, decide whether a glow is animated.
  if (isBeadsGlowEffectRun && m_BeadGlow) Grow(*m_BeadGlow, dt);
  if (isSubGlowRun)
    for (const auto& glow : m_SubGlows)
      if (glow) Grow(*glow, dt);
}

// ---- Modes

void GameManager::PlayP2C_ForCoinSystem() {
  // Nothing of the game starts here; PlayP2C runs when the match calls its start callback.
  QuorUI::StartBoardGameMatch({.coinMatch = true, .start = [this] { PlayP2C(); }});
}

void GameManager::PlayP2C() {
  // Clearing the restart flag once the game begins keeps a later Start from beginning one by
  // itself.
  isRestarGame = false;
  isPlayP2P = false;
  SetButtonActive(m_P2P_Btn, false);
  SetButtonActive(m_P2C_Btn, false);
  StartAIWithLevel();
}

void GameManager::StartAIWithLevel() {
  // The counters and scores are reset before Began, because StartPlay runs inside it.
  GameData::ResetData();
  GameData::isPlaying = true;
  GameData::gameMood = GameMood::PLAYER_VS_AI;
  Began();
  SetActive(m_Levels, false);
  SetButtonActive(m_P2P_Btn, true);
  SetButtonActive(m_P2C_Btn, true);
  SetActive(m_Home, false);
  HeaderBackground(true);
  SystemAnalyticsHandler::OnGameStarted(Modes::GMODE_1P, -1);
}

void GameManager::PlayP2P() {
  QuorUI::StartBoardGameMatch({.coinMatch = false, .start = [this] { BeginP2P(); }});
}

void GameManager::BeginP2P() {
  isRestarGame = false;
  isPlayP2P = true;
  GameData::isPlaying = true;
  GameData::gameMood = GameMood::PLAYER_VS_PLAYER;
  Began();
  SetActive(m_Home, false);
  HeaderBackground(true);
  SystemAnalyticsHandler::OnGameStarted(Modes::GMODE_2P, -1);
}

// Shared by both modes. Cancelling the delayed call keeps the last game's end panel from appearing
// over the new game, and clearing gameEnded_ lets GameOver accept a result again.
void GameManager::Began() {
  gameEnded_ = false;
  CancelInvoke("ShowGameOverObject");
  SetActive(m_GameBoard, true);
  if (auto* play = PlayGame::Instance) play->StartPlay();
}

void GameManager::ShowSetting() {
  auto* popup = SettingsPopup::Instance;
  if (!popup) return;
  if (GameData::isPlaying) {
    SetActive(m_Levels, false);
    popup->Show(SettingsGroupID::GAME_NO_RULE);
  } else {
    popup->Show(SettingsGroupID::GAMELOBBY);
  }
}

void GameManager::GoToLobby() {
  SetActive(m_Levels, false);
  // With no game running the lobby button closes at once; during a game it asks first.
  if (!GameData::isPlaying) {
    if (auto* hub = Hub::Instance) hub->CloseGame();
    return;
  }
  // The answer may come after this manager has been destroyed, so the callback holds a Ref and
  // checks it instead of capturing this.
  engine::Ref<GameManager> self(this);
  Beads::AskToExit("SixteenBeads", [self] {
    if (self) self->LeaveGame();
  });
}

// Stops the effects and the play screen and returns to the home view without reporting a result.
// With isPlaying cleared, the next GoToLobby closes the game.
void GameManager::LeaveGame() {
  StopEffect();
  ClearLindeIndicate();
  if (auto* play = PlayGame::Instance) play->OnLeaveGamePlayScreen();
  SetActive(m_Home, true);
  GameData::isPlaying = false;
  HeaderBackground(false);
}

// The flag has to be set before the hub is asked to restart, as Start reads it to resume the same
// mode.
void GameManager::RestartGame() {
  isRestarGame = true;
  SetActive(m_Levels, false);
  if (auto* hub = Hub::Instance) hub->RestartCurrentGameLevel();
}

void GameManager::GoBackGameMenu() {
  isRestarGame = false;
  SetActive(m_Levels, false);
  if (auto* hub = Hub::Instance) hub->CloseGame();
}

// ---- Game end

void GameManager::GameOver(bool isTopPlayerWin) {
  // Every later report of the same game (the no-move test, the computer's empty move) is late.
  if (gameEnded_) return;
  gameEnded_ = true;
  topPlayerWin = isTopPlayerWin;
  engine::Log::Info(engine::Format("SixteenBeads: game over, {0} won", isTopPlayerWin ? "Top" : "Bottom"));
  // Coins are added just for a Bottom win against the computer; a two-player game adds none.
  if (GameData::gameMood == GameMood::PLAYER_VS_AI && !isTopPlayerWin)
    if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  MoveAdaptiveLevel(isTopPlayerWin);
  // The delay leaves the final position in view for a moment. Began cancels the call if a new game
  // starts first.
  Invoke("ShowGameOverObject", 0.375f);
}

void GameManager::ShowGameOverObject() {
  GameData::isPlaying = false;
  const bool vsComputer = GameData::gameMood == GameMood::PLAYER_VS_AI;
  const std::vector<int> ranks = topPlayerWin ? std::vector<int>{1, 0} : std::vector<int>{0, 1};
  if (auto* panel = GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, vsComputer, false);
  if (auto* audio = sixtnbds_AudioManager::instance)
    audio->PlaySound(vsComputer && topPlayerWin ? SoundType::Lost : SoundType::Win);
  // Reports 1 for a win against the computer and -1 for a loss to it or for a two-player game.
  const int userPos = vsComputer && !topPlayerWin ? 1 : -1;
  SystemAnalyticsHandler::OnGameComplete(userPos, vsComputer ? Modes::GMODE_1P : Modes::GMODE_2P, -1);
}

// The stored level moves with the results; every game still plays the hardest level. Stored
// values out of their range are clamped before use.
void GameManager::MoveAdaptiveLevel(bool topWon) {
  const int level = std::clamp(engine::Preferences::GetInt(GameData::aiLevelPP, 1), 0, 2);
  int counter = std::clamp(engine::Preferences::GetInt(GameData::winlosePP, 10), 0, 20);
  counter += topWon ? -1 : 1;
  const int low = std::uniform_int_distribution<int>(6, 8)(random);
  const int high = std::uniform_int_distribution<int>(12, 14)(random);
  // The two level tests keep the stored level within 0 to 2: it is not lowered from 0 or raised
  // from 2.
  if (level > 0 && counter < low) {
    engine::Preferences::SetInt(GameData::aiLevelPP, level - 1);
    engine::Preferences::SetInt(GameData::winlosePP, 10);
  } else if (level <= 1 && counter > high) {
    engine::Preferences::SetInt(GameData::aiLevelPP, level + 1);
    engine::Preferences::SetInt(GameData::winlosePP, 10);
  }
}

// ---- Glows, lines and kill texts

void GameManager::StartEffect(float x, float y) {
  if (!m_BeadGlow) return;
  static_cast<engine::RectTransform&>(m_BeadGlow->transform()).SetAnchoredPosition({x, y + GlowConst});
  m_BeadGlow->gameObject().SetActive(true);
  // Moving a glow that already runs changes its position but adds no second repeating timer.
  // Between the one-second resets Update grows and fades it, which makes the pulse.
  if (!isBeadsGlowEffectRun) {
    ResetEffect();
    InvokeRepeating("ResetEffect", 1, 1);
  }
  isBeadsGlowEffectRun = true;
  Grow(*m_BeadGlow, engine::Time::deltaTime);
}

void GameManager::StopEffect() {
  if (m_BeadGlow) m_BeadGlow->gameObject().SetActive(false);
  isBeadsGlowEffectRun = false;
  CancelInvoke("ResetEffect");
}

void GameManager::ResetEffect() {
  if (m_BeadGlow) Reset(*m_BeadGlow);
}

void GameManager::StartSubGlow(float x, float y, int index) {
  // An index outside the glows or an empty slot is ignored.
  if (index < 0 || index >= kGlows || index >= static_cast<int>(m_SubGlows.size()) || !m_SubGlows[index]) return;
  auto& glow = *m_SubGlows[index];
  static_cast<engine::RectTransform&>(glow.transform()).SetAnchoredPosition({x, y + GlowConst});
  glow.gameObject().SetActive(true);
  // All sub glows share one flag and one timer. The first one started sets the beat, and those
  // added later join it at the next reset.
  if (!isSubGlowRun) {
    ResetSubGlow();
    InvokeRepeating("ResetSubGlow", 1, 1);
  }
  isSubGlowRun = true;
  Grow(glow, engine::Time::deltaTime);
}

// There is no way to stop a single sub glow; all are hidden and the shared timer ends.
void GameManager::StopSubGlow() {
  for (const auto& glow : m_SubGlows)
    if (glow) glow->gameObject().SetActive(false);
  isSubGlowRun = false;
  CancelInvoke("ResetSubGlow");
}

void GameManager::ResetSubGlow() {
  for (const auto& glow : m_SubGlows)
    if (glow) Reset(*glow);
}

void GameManager::DrawLineIndicate(float fromX, float fromY, float toX, float toY, int index) {
  if (index < 0 || index > 7 || index >= static_cast<int>(lineRectTransform.size()) || !lineRectTransform[index]) return;
  // Both ends move by the same offset, so the line's length and direction stay as given.
  fromY += BoardConst - 22;
  toY += BoardConst - 22;
  const Vector2 from{fromX, fromY}, to{toX, toY};
  const Vector2 mid{(fromX + toX) / 2, (fromY + toY) / 2};
  const Vector2 d{to.x - mid.x, to.y - mid.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The angle goes to the log alone; PlaceBar works from the two end points. Rounding could push
  // the ratio just past 1, where acos gives no number, hence the clamp, and a zero length skips
  // the division.
  float angle = length > 0 ? std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.29578f : 0;
  // acos gives 0 to 180 degrees, so the sign comes from y: a line straight down gives 90 and
  // becomes -90.
  if (to.y < mid.y) angle = -angle;
  engine::Log::Info(engine::Format("angle : {0}", angle));
  Beads::PlaceBar(*lineRectTransform[index], from, to, GameData::LineWidth);
}

// The entries stay in the list, so the same bars can be drawn again.
void GameManager::ClearLindeIndicate() {
  for (const auto& line : lineRectTransform)
    if (line) line->SetSizeDelta({0, 0});
}

// Shows a text for two or more kills: 2 the double, 3 the triple, 4 and up the multi. With restart
// false the count is kept, so the next kill can lead to a higher text.
void GameManager::ShowKillText(bool restart) {
  const int n = GameData::countKillForText;
  if (n <= 1) {
    GameData::countKillForText = 0;
    return;
  }
  const engine::Ref<engine::RectTransform>& text = n == 2 ? m_DoubleKillText : n == 3 ? m_TripleKillText : m_MultiKillText;
  if (restart) GameData::countKillForText = 0;
  if (!text) return;
  namespace tw = engine::tween;
  // Starting from zero scale clears whatever an earlier run left. The text then grows to 0.75,
  // holds and shrinks back to nothing, so it needs no separate hiding.
  text->transform().SetLocalScale(Vector3::zero());
  engine::Sequence::Create()
      .Append(tw::Scale(text->transform(), 0.75f, 0.7f))
      .AppendInterval(0.3f)
      .Append(tw::Scale(text->transform(), 0.0f, 0.7f));
}

}  // namespace SixteenBeads
