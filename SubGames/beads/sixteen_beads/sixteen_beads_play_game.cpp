/*
 * Runs a match on the board by turning taps into moves, handing them to the rules and animating
 * what the rules report back. A tap on a bead shows its targets, a tap on a target calls MakeMove,
 * and AiCallback carries the outcome back as a capture, a continuation or a change of turn.
 * Computer moves arrive as a whole path, which MakeAIMove plays leg by leg on timers. Selection,
 * counters and beads sit in the static GameData, while the board and the turn belong to Database.
 * The two turn records, currentPlayer and isTopPlayerTurn, change at different moments.
 */
#include "SubGames/beads/sixteen_beads/sixteen_beads_play_game.h"

#include <algorithm>

#include "SubGames/beads/common/bead_hub.h"
#include "SubGames/beads/sixteen_beads/ai/math_ai.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_audio.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_manager.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "identity/authentication_manager.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/social_profile.h"

namespace SixteenBeads {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using kestrova_16AI::AI16Darus;
using kestrova_16AI::Activity;
using kestrova_16AI::BeadAction;
using kestrova_16AI::Data;
using kestrova_16AI::Database;
using kestrova_16AI::MathAI;
namespace tw = engine::tween;

namespace {

// One target marker for each glow and line image of the manager, which are also built in eights;
// the index shared by the three must stay below this.
constexpr int kTargets = 8;
constexpr int kSelectedMarkers = 32;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

GameManager* Manager() { return GameManager::Instance; }

void PlaySound(SoundType s) {
  if (auto* audio = sixtnbds_AudioManager::instance) audio->PlaySound(s);
}

Vector2 At(int point) { return GameData::positions[point]; }

}  // namespace

// ---- BeadScript and PointIndicatorScript

void BeadScript::OnClickIt() {
  auto* play = PlayGame::Instance;
  auto* gm = Manager();
  if (!play || !gm || !GameData::isPlaying || gm->GameEnded() || !isAlive) return;
  // Against the computer, from the person's move until the computer's playback has ended.
  if (GameData::gameMood == GameMood::PLAYER_VS_AI &&
      (Database::isTopPlayerTurn || GameData::currentPlayer == PlayerType::Enemy))
    return;
  if (!GameData::moveSameBead && !Contains(GameData::moveableBeads, beadIndex)) {
    play->HidePointIndicators();
    gm->ClearLindeIndicate();
    gm->StopEffect();
    return;
  }
  // During a continuation only the capturing bead responds.
  if (GameData::moveSameBead && GameData::selectedBead.get() != this) return;
  GameData::selectedBead = this;
  PlaySound(SoundType::Select);
  gm->StartEffect(At(beadIndex).x, At(beadIndex).y);
  // In a continuation the targets came from the rules through ContinueMove and are placed by
  // ShowContinuation, so a tap must not recompute them.
  if (!GameData::moveSameBead) play->SetPointIndicators(*this);
}

// In a continuation moveableBeads still holds the list from the start of the turn, so the selected
// bead is tested instead.
void BeadScript::ShineIt() {
  if (!Shine) return;
  const bool on = GameData::moveSameBead ? GameData::selectedBead.get() == this
                                         : Contains(GameData::moveableBeads, beadIndex);
  Shine->gameObject().SetActive(on && isAlive);
}

void BeadScript::StopShine() {
  if (Shine) Shine->gameObject().SetActive(false);
}

void PointIndicatorScript::OnClickIt() {
  auto* play = PlayGame::Instance;
  if (!play || !GameData::selectedBead || !GameData::isPlaying) return;
  // Both are set before MakeMove because what follows the move reads them: the ring is placed at
  // the first, and the lines of a continuation start at the second.
  GameData::selectedBeadIndicatorIndex = beadIndex;
  GameData::lastSelectPointIndex = beadIndex;
  if (auto* gm = Manager()) gm->StopEffect();
  play->MakeMove(beadIndex);
}

// ---- NewProfileManager

void NewProfileManager::Awake() {
  // One per scene: a later copy removes itself.
  if (Insance && Insance != this) {
    engine::Destroy(this);
    return;
  }
  Insance = this;
}

void NewProfileManager::OnDestroy() { engine::ReleaseInstance(Insance, *this); }

void NewProfileManager::Start() {
  for (auto* name : {m_PlayerName.get(), m_OpponentName.get()})
    if (name) name->alignment = engine::TextAnchor::MiddleCenter;
}

void NewProfileManager::ChangePlayerBorder(bool isTopPlayer, Color color) {
  if (m_Player1Border) m_Player1Border->SetColor(isTopPlayer ? color : Color::white());
  if (m_Player2Border) m_Player2Border->SetColor(isTopPlayer ? Color::white() : color);
}

// ---- AiCallback

bool PlayGame::AiCallback::ComputerIsPlaying() {
  // currentPlayer is Enemy from ChangePlayer until AIMoveEnd. In that span MakeAIMove replays the
  // path and does the counting and the change of turn itself, so the notifications tested against
  // this are dropped; acting on them would count and score a capture twice.
  return GameData::gameMood == GameMood::PLAYER_VS_AI && GameData::currentPlayer == PlayerType::Enemy;
}

void PlayGame::AiCallback::GameOver(bool isTopPlayerLose) {
  if (auto* gm = Manager()) gm->GameOver(!isTopPlayerLose);
}

void PlayGame::AiCallback::Move(const std::vector<uint8_t>& movePoints) {
  GameData::aiMovePoints = movePoints;
  if (auto* play = PlayGame::Instance) play->StartAIMove();
}

void PlayGame::AiCallback::ContinueMove(const std::vector<int>& moveablePoints) {
  if (ComputerIsPlaying()) return;
  GameData::moveSameBead = true;
  if (auto* play = PlayGame::Instance) play->MoveSameBead(moveablePoints);
}

void PlayGame::AiCallback::CutBead(int beadIndex) {
  if (ComputerIsPlaying()) return;
  // Counted before CutBeadActivity, which picks the sound from countKill: the first capture must
  // read 1 there and the second 2.
  ++GameData::countKill;
  ++GameData::countKillForText;
  if (auto* play = PlayGame::Instance) play->CutBeadActivity(beadIndex, false);
}

void PlayGame::AiCallback::NextPlayer() {
  if (ComputerIsPlaying()) return;
  if (auto* play = PlayGame::Instance) {
    play->NextPlayer();
    play->SetBeadIndicators();
  }
}

// ---- PlayGame

void PlayGame::Awake() {
  Instance = this;
  // Invoke and CancelInvoke go by these names, so a string passed to them must match its
  // registration exactly.
  RegisterInvokable("ChangePlayer", [this] { ChangePlayer(); });
  RegisterInvokable("MakeAIMove", [this] { MakeAIMove(); });
  RegisterInvokable("AIMoveEnd", [this] { AIMoveEnd(); });
  RegisterInvokable("ShowSelectedBeadIndicator", [this] { ShowSelectedBeadIndicator(); });
  RegisterInvokable("ClearLines", [] {
    if (auto* gm = Manager()) gm->ClearLindeIndicate();
  });
  RegisterInvokable("ShowContinuation", [this] {
    const auto points = continuation_;
    // moveSameBead is set by now, so this lights the capturing bead alone after MoveSameBead has
    // put all of them out.
    ShineBeads(false);
    if (auto* gm = Manager()) gm->ClearLindeIndicate();
    ShowTargets(points, GameData::lastSelectPointIndex);
    if (auto* gm = Manager()) gm->StartEffect(At(GameData::lastSelectPointIndex).x, At(GameData::lastSelectPointIndex).y);
  });
  // The point markers' places, lifted to where beads sit on them.
  for (size_t i = 0; i < m_Points.size() && i < GameData::positions.size(); ++i) {
    const Vector2 p = m_Points[i] ? m_Points[i]->anchoredPosition() : Vector2{};
    // Undoes the 22 by which the scene sets each marker below its point: cell 22 is laid out at
    // (0, 0), its marker at (0, -22), and -22 + 22 gives 0 again. m_Points must therefore be
    // filled before Awake runs.
    GameData::positions[i] = {p.x, p.y + 22};
  }
  // GameData is static and outlives the scene, so entries left by an earlier one are dropped
  // before new markers are added.
  GameData::beadIndicators.clear();
  GameData::pointIndicators.clear();
  if (m_IndicatorParent && m_BeadIndicator && m_PointIndicator) {
    for (int i = 0; i < kSelectedMarkers; ++i) {
      auto& marker = m_BeadIndicator(*m_IndicatorParent);
      marker.SetActive(false);
      GameData::beadIndicators.push_back(&marker);
    }
    for (int i = 0; i < kTargets; ++i) {
      auto& target = m_PointIndicator(*m_IndicatorParent);
      target.SetActive(false);
      GameData::pointIndicators.push_back(target.GetComponent<PointIndicatorScript>());
    }
  }
  if (m_TopOut) GameData::topOut = m_TopOut->anchoredPosition();
  if (m_BottomOut) GameData::bottomOut = m_BottomOut->anchoredPosition();
}

void PlayGame::Start() {}

void PlayGame::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void PlayGame::StartPlay() {
  // A game left half-played must not go on moving beads in the new one.
  CancelInvoke();
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    Player2Profile = header->PlayerProfile;
    Player1Profile = header->OpponentProfile;
  }
  AI16Darus::StartAI(std::make_shared<AiCallback>(), kestrova_16AI::DifficultyLevel::HARD);
  GameData::scoreTop = GameData::scoreBottom = 0;
  for (auto* badge : {Player1Profile.get(), Player2Profile.get()})
    if (badge) badge->SetScore("0");
  GameData::ResetData();
  GameData::selectedBead = {};
  DrawBoard();
  HidePointIndicators();
  SetSelectedBeadIndicator(false);
  SetBeadIndicators();
  SetPlayerProfiles();
  // Runs last because, with a header present, it recolours the same two badges whose borders
  // SetBeadIndicators has just set.
  ChangeIndecatorColor(true);
}

void PlayGame::DrawBoard() {
  // Destroys captured beads too: they were only deactivated and stay in the list until the next
  // game.
  for (const auto& bead : GameData::allBead)
    if (bead) engine::Destroy(&bead->gameObject());
  GameData::allBead.clear();
  if (!m_BeadParent || !m_Bead) return;
  for (int cell = 0; cell < Data::boardSize; ++cell) {
    const int value = Database::board[cell];
    if (value != Data::Top && value != Data::Bottom) continue;
    auto& go = m_Bead(*m_BeadParent);
    go.SetName("bead" + std::to_string(cell));
    auto* bead = go.GetComponent<BeadScript>();
    bead->isAlive = true;
    bead->beadIndex = static_cast<uint8_t>(cell);
    bead->rect().SetAnchoredPosition(At(cell));
    if (value == Data::Bottom) {
      if (auto* img = go.GetComponent<engine::UIImage>()) img->SetSprite(player2Bead);
      bead->type = PlayerType::Player;
    } else {
      bead->type = PlayerType::Enemy;
    }
    GameData::allBead.push_back(bead);
  }
}

void PlayGame::SetBeadIndicators() {
  const bool top = Database::isTopPlayerTurn;
  if (Player1Profile) Player1Profile->SetBorderColor(top ? Player1BeadTopColor : Color::white());
  if (Player2Profile) Player2Profile->SetBorderColor(top ? Color::white() : Player2BeadTopColor);
  if (auto* borders = NewProfileManager::Insance) borders->ChangePlayerBorder(top, top ? Player1BeadTopColor : Player2BeadTopColor);
  const int side = top ? Data::Top : Data::Bottom;
  // A bead that can both step and capture may be listed twice, which does no harm because lookups
  // only ask whether it is present.
  std::vector<int> movable = MathAI::MoveAbleBeads(BeadAction::MOVE, side);
  const std::vector<int> cutters = MathAI::MoveAbleBeads(BeadAction::CUT, side);
  movable.insert(movable.end(), cutters.begin(), cutters.end());
  // The side to move that cannot move loses, whatever beads it has left.
  if (movable.empty()) {
    // With top to move and stuck this is GameOver(false), a win for the bottom. moveableBeads
    // keeps its old contents on this path.
    if (auto* gm = Manager()) gm->GameOver(!top);
    return;
  }
  GameData::moveableBeads = movable;
  ShineBeads(false);
}

void PlayGame::SetPlayerProfiles() {
  Beads::BadgesSetActive(true);
  if (Player1Profile)
    if (auto* profiles = QuorKit::UI::UserProfileHandler::Instance) Player1Profile->SetProfile(profiles->PlayersSprite[1]);
  if (Player2Profile)
    Player2Profile->SetProfile(QuorUI::PlayerAvatarPicture(IdentityAndSocial::AuthenticationManager::IsLoggedIn()));
  if (Player1Profile) Player1Profile->SetIndicatorColor(Player1BeadTopColor);
  if (Player2Profile) Player2Profile->SetIndicatorColor(Player2BeadTopColor);
}

void PlayGame::HidePointIndicators() {
  for (const auto& marker : GameData::pointIndicators)
    if (marker) marker->gameObject().SetActive(false);
  if (auto* gm = Manager()) gm->StopSubGlow();
}

// Index i ties marker, line and glow together. Markers beyond points.size() are not touched, so
// earlier ones must be hidden first: after a list of five, a list of two would leave three old
// markers on show.
void PlayGame::ShowTargets(const std::vector<int>& points, int from) {
  auto* gm = Manager();
  for (size_t i = 0; i < points.size() && i < GameData::pointIndicators.size(); ++i) {
    auto& marker = GameData::pointIndicators[i];
    if (!marker) continue;
    const int p = points[i];
    marker->beadIndex = static_cast<uint8_t>(p);
    static_cast<engine::RectTransform&>(marker->transform()).SetAnchoredPosition(At(p));
    marker->gameObject().SetActive(true);
    if (gm) {
      gm->DrawLineIndicate(At(from).x, At(from).y, At(p).x, At(p).y, static_cast<int>(i));
      gm->StartSubGlow(At(p).x, At(p).y, static_cast<int>(i));
    }
  }
}

void PlayGame::SetPointIndicators(BeadScript& bead) {
  HidePointIndicators();
  if (auto* gm = Manager()) gm->ClearLindeIndicate();
  ShowTargets(MathAI::BeadPossibleMovePoints(bead.beadIndex), bead.beadIndex);
}

void PlayGame::MakeMove(uint8_t target) {
  HidePointIndicators();
  BeadScript* bead = GameData::selectedBead.get();
  if (!bead) return;
  const uint8_t from = bead->beadIndex;
  if (!Activity::PlayerMove(from, target)) return;
  if (auto* gm = Manager()) {
    gm->ClearLindeIndicate();
    gm->DrawLineIndicate(At(from).x, At(from).y, At(target).x, At(target).y, 0);
  }
  SlideBead(*bead, target);
}

void PlayGame::SlideBead(BeadScript& bead, uint8_t to) {
  // The cell changes at once and only the picture takes MoveTime to arrive, so LivingBeadOn finds
  // a sliding bead at its destination.
  bead.beadIndex = to;
  tw::AnchorMove(bead.rect(), At(to), GameData::MoveTime).SetTarget(bead);
}

void PlayGame::MoveSameBead(const std::vector<int>& points) {
  // The bead is still sliding: its next targets show once it has landed.
  continuation_ = points;
  ShineBeads(true);
  Invoke("ShowContinuation", 0.25f);
}

// For these 0.2 seconds currentPlayer still names the side that moved, although the rules have
// passed the turn. BeadScript::OnClickIt tests both records, so a tap in this gap is refused
// against the computer.
void PlayGame::NextPlayer() { Invoke("ChangePlayer", 0.2f); }

void PlayGame::ChangePlayer() {
  GameData::moveSameBead = false;
  Invoke("ClearLines", 0.25f);
  GameData::currentPlayer = GameData::currentPlayer == PlayerType::Player ? PlayerType::Enemy : PlayerType::Player;
  SetSelectedBeadIndicator(false);
  engine::Log::Info(std::string("Player: ---> ") + ToString(GameData::currentPlayer));
  ChangeIndecatorColor(GameData::currentPlayer == PlayerType::Player);
  // A turn's captures count for that turn only.
  GameData::countKill = 0;
  if (GameData::gameMood != GameMood::PLAYER_VS_AI) {
    GameData::countKillForText = 0;
    return;
  }
  if (auto* gm = Manager()) gm->ShowKillText(true);
  GameData::countKillForText = 0;
  // Comes after currentPlayer has become Enemy, because ComputerIsPlaying relies on that to drop
  // the callbacks of the computer's own move.
  AI16Darus::ThinkNewMove();
}

void PlayGame::StartAIMove() {
  // An empty path means the computer, playing the top, has nothing to move, so the bottom wins.
  if (GameData::aiMovePoints.empty()) {
    if (auto* gm = Manager()) gm->GameOver(false);
    return;
  }
  GameData::countKill = 0;
  GameData::countKillForText = 0;
  GameData::selectedBead = LivingBeadOn(GameData::aiMovePoints.front());
  Invoke("MakeAIMove", GameData::AIWaitingTime);
}

void PlayGame::MakeAIMove() {
  SetSelectedBeadIndicator(false);
  const auto& path = GameData::aiMovePoints;
  BeadScript* bead = GameData::selectedBead.get();
  // Each capture advances countKill and with it the leg to play. With a path of 10, 12, 22 and two
  // captures, the first call slides 10 to 12 and raises it to 1; since 1 + 1 < 3 a second call
  // slides 12 to 22 and raises it to 2, and 2 + 1 < 3 fails, so the turn ends.
  const size_t at = GameData::countKill;
  if (!bead || at + 1 >= path.size()) {
    // A missing bead or a path with no leg left still ends the turn; otherwise currentPlayer would
    // stay Enemy and the board would refuse taps.
    AIMoveEnd();
    return;
  }
  const uint8_t from = path[at], to = path[at + 1];
  if (auto* gm = Manager()) {
    gm->ClearLindeIndicate();
    gm->DrawLineIndicate(At(from).x, At(from).y, At(to).x, At(to).y, 0);
  }
  SlideBead(*bead, to);
  if (MathAI::IsCutMove(from, to)) {
    ++GameData::countKill;
    ++GameData::countKillForText;
    GameData::selectedBeadIndicatorIndex = to;
    CutBeadActivity(MathAI::CutBeadIndex(from, to), true);
  }
  // A plain step has two points, so it is not repeated although countKill stays 0.
  if (path.size() > 2 && GameData::countKill + 1u < path.size()) {
    GameData::moveSameBead = true;
    Invoke("MakeAIMove", GameData::MoveTime + GameData::AIWaitingBetween2Moves);
  } else {
    Invoke("AIMoveEnd", GameData::MoveTime);
  }
}

void PlayGame::AIMoveEnd() {
  GameData::moveSameBead = false;
  GameData::countKill = 0;
  if (auto* gm = Manager()) gm->ShowKillText(true);
  Invoke("ClearLines", 0.25f);
  GameData::currentPlayer = GameData::currentPlayer == PlayerType::Player ? PlayerType::Enemy : PlayerType::Player;
  SetSelectedBeadIndicator(false);
  // moveSameBead must be false by now, or ShineIt would light the selected bead instead of the
  // person's movable ones.
  SetBeadIndicators();
  ChangeIndecatorColor(true);
}

void PlayGame::CutBeadActivity(int point, bool isAICut) {
  if (BeadScript* bead = LivingBeadOn(point)) {
    bead->isAlive = false;
    bead->StopShine();
    const auto& out = GameData::currentPlayer == PlayerType::Enemy ? m_Top : m_Bottom;
    const Vector2 target = out ? out->anchoredPosition() : bead->rect().anchoredPosition();
    // A new game can destroy the bead before the flight ends, so the callback holds a Ref and
    // tests it.
    engine::Ref<BeadScript> ref(bead);
    tw::AnchorMove(bead->rect(), target, GameData::cutAnimTime).SetEase(engine::Ease::OutFlash).SetTarget(*bead).OnComplete([ref] {
      if (ref) ref->gameObject().SetActive(false);
    });
    engine::Sequence::Create()
        .Append(tw::Scale(bead->transform(), Vector3{2, 2, 1}, 0.24f))
        .Append(tw::Scale(bead->transform(), 1.0f, 0.56f))
        .SetTarget(*bead);
  }
  if (!isAICut) {
    if (auto* gm = Manager()) gm->ShowKillText(false);
    ++GameData::countKillForText;
  }
  // The rules pass the turn after a person's capture ends, and before the computer's playback.
  const bool topCaptures = isAICut ? !Database::isTopPlayerTurn : Database::isTopPlayerTurn;
  if (GameData::countKill <= 1) OnSingleKill(topCaptures);
  else if (GameData::countKill == 2) OnDoubleKill(topCaptures);
  else OnTripleKill();
  SetSelectedBeadIndicator(true);
  // While a computer path plays, isTopPlayerTurn is already false, so its negation credits the
  // top; a person's bottom capture reads false directly and credits the bottom.
  uint8_t& score = topCaptures ? GameData::scoreTop : GameData::scoreBottom;
  ++score;
  if (auto& badge = topCaptures ? Player1Profile : Player2Profile) badge->SetScore(std::to_string(score));
  // All sixteen enemy beads taken.
  if (score > 15)
    if (auto* gm = Manager()) gm->GameOver(topCaptures);
}

void PlayGame::OnLeaveGamePlayScreen() {
  // Pending steps would otherwise go on changing turns and moving beads after the screen is left.
  CancelInvoke();
  HidePointIndicators();
  SetSelectedBeadIndicator(false);
  Beads::BadgesSetActive(false);
}

// Captured beads keep the beadIndex they were taken on, so another bead can share the number;
// isAlive tells them apart. Null when no living bead stands there.
BeadScript* PlayGame::LivingBeadOn(int point) const {
  for (const auto& bead : GameData::allBead)
    if (bead && bead->isAlive && bead->beadIndex == point) return bead.get();
  return nullptr;
}

// ---- Effects of the board

void PlayGame::SetSelectedBeadIndicator(bool show) {
  // Showing waits 0.25 s, and hiding cancels a wait in progress, so a ring asked for in one turn
  // cannot appear in the next.
  if (show) {
    Invoke("ShowSelectedBeadIndicator", 0.25f);
    return;
  }
  CancelInvoke("ShowSelectedBeadIndicator");
  if (!GameData::beadIndicators.empty() && GameData::beadIndicators[0]) GameData::beadIndicators[0]->SetActive(false);
}

void PlayGame::ShowSelectedBeadIndicator() {
  if (GameData::beadIndicators.empty() || !GameData::beadIndicators[0]) return;
  auto& marker = *GameData::beadIndicators[0];
  static_cast<engine::RectTransform&>(marker.transform()).SetAnchoredPosition(At(GameData::selectedBeadIndicatorIndex));
  marker.SetActive(true);
}

void PlayGame::ShineBeads(bool stop) {
  for (const auto& bead : GameData::allBead) {
    if (!bead || !bead->isAlive) continue;
    if (stop) bead->StopShine();
    else bead->ShineIt();
  }
}

void PlayGame::ChangeIndecatorColor(bool isPlayer) {
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  const Color red = Color::FromBytes(230, 57, 53, 255);
  if (header->PlayerProfile) header->PlayerProfile->SetBorderColor(isPlayer ? red : Color::white());
  if (header->OpponentProfile) header->OpponentProfile->SetBorderColor(isPlayer ? Color::white() : red);
}

void PlayGame::OnSingleKill(bool topCaptures) { PlaySound(topCaptures ? SoundType::PlayerKill : SoundType::EnemyKill); }

void PlayGame::OnDoubleKill(bool topCaptures) {
  PlaySound(topCaptures ? SoundType::PlayerDoubleKill : SoundType::EnemyDoubleKill);
}

void PlayGame::OnTripleKill() { PlaySound(SoundType::MultiKill); }

}  // namespace SixteenBeads
