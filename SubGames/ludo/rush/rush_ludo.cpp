/*
 * Shows a RushMatch on screen and feeds it the taps, timers and bot moves. The manager's
 * PlayerTurn passes the turn in the match and starts the seat's RushLudoPlayer; its roll ends in
 * GetDiceNumber, a bead is picked by tap or bot, and BeadMove applies the move to the match at
 * once. WalkBead, LandBead and, after a kill, BackMove then play it back point by point, so the
 * match runs ahead of the picture until NextPlayerTurn closes the circle. SetPlayerLimit has to
 * set the match up before GamePlay starts it.
 */
#include "SubGames/ludo/rush/rush_ludo.h"

#include <algorithm>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/ludo/ludo_game_widgets.h"
#include "SubGames/ludo/rush/rush_chat.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/net/network_state.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/vibration/vibration_system.h"

namespace Ludo {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;
namespace tw = engine::tween;

namespace {

// Offsets in the ring's units: a tenth of the spacing of two points is 6.4 canvas units, so a
// world unit of the stacking table is 100 canvas units.
constexpr float kUnit = 100;

// The cast is unchecked: the component has to sit on an object with a RectTransform.
engine::RectTransform& Rt(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()); }

void SetActive(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The seat count is itself the enum value, so the numbers of GameModes must stay in step with it;
// a count outside 1 to 6 becomes NONE.
GameModes ModeOf(int seats) { return seats >= 1 && seats <= 6 ? static_cast<GameModes>(seats) : GameModes::NONE; }

}  // namespace

// ---- Stacking

RushStacking RushStackingFor(int count) {
  auto u = [](float x, float y) { return Vector2{x * kUnit, y * kUnit}; };
  const std::vector<Vector2> four = {u(0.12f, 0.12f), u(-0.12f, -0.18f), u(0.12f, -0.18f), u(-0.12f, 0.12f)};
  const std::vector<Vector2> seven = {u(0.19f, 0.2f), u(-0.19f, -0.2f), u(0.19f, -0.2f), u(-0.19f, 0.2f),
                                      u(0, 0.2f),     u(0, -0.2f),      u(-0.1f, 0)};
  // PlayerResize gives offset i to bead i, so a case must list at least as many offsets as its
  // count. With two beads they stand 12 units right and up and 12 units left and down of the
  // point, at half size.
  switch (count) {
    case 1: return {{u(0, 0)}, 1};
    case 2: return {{u(0.12f, 0.12f), u(-0.12f, -0.12f)}, 0.5f};
    case 3: return {{four[0], four[1], four[2]}, 0.5f};
    case 4: return {four, 0.5f};
    case 5: return {{four[0], four[1], four[2], four[3], u(0, 0)}, 0.5f};
    case 6: return {{u(0.18f, 0.15f), u(-0.18f, -0.15f), u(0.18f, -0.15f), u(-0.18f, 0.15f), u(0, 0.15f), u(0, -0.15f)}, 0.5f};
    case 7: return {seven, 0.4f};
    case 8: {
      // The seventh bead sits 10 units left of the centre and the eighth mirrors it on the right,
      // so the two middle ones stand side by side.
      auto eight = seven;
      eight.push_back(u(0.1f, 0));
      return {eight, 0.4f};
    }
    // For 0 beads or more than 8 the list is empty, and PlayerResize then leaves the beads as they
    // are.
    default: return {};
  }
}

// ---- RushLudoPoint

void RushLudoPoint::Awake() { pointTransform = &Rt(*this); }

void RushLudoPoint::AddPlayer(engine::GameObject& bead) {
  const Ref<engine::GameObject> ref(&bead);
  // A bead listed twice would raise the count, and with it choose a layout for one bead too many.
  if (std::find(BeadsList.begin(), BeadsList.end(), ref) == BeadsList.end()) BeadsList.push_back(ref);
  if (auto* b = bead.GetComponent<RushLudoBead>()) b->isSave = isSave;
  PlayerResize();
}

void RushLudoPoint::RemovePlayer(engine::GameObject& bead) {
  // References to destroyed beads go as well. The removed bead keeps its stacked size here;
  // BeadMove brings a mover back to full size.
  std::erase_if(BeadsList, [&](const Ref<engine::GameObject>& b) { return !b || b.get() == &bead; });
  if (auto* b = bead.GetComponent<RushLudoBead>()) b->isSave = false;
  PlayerResize();
}

void RushLudoPoint::PlayerResize() {
  std::erase_if(BeadsList, [](const Ref<engine::GameObject>& b) { return !b; });
  const RushStacking layout = RushStackingFor(static_cast<int>(BeadsList.size()));
  if (layout.offsets.empty()) return;
  // Beads are placed by the point's anchored position plus an offset, so beads and points need the
  // same anchors and the same parent frame.
  const Vector2 at = Rt(*this).anchoredPosition();
  for (size_t i = 0; i < BeadsList.size(); ++i) {
    auto& rt = static_cast<engine::RectTransform&>(BeadsList[i]->transform());
    // Stops an older spread or scale tween that would pull against the new one. A walking bead is
    // not in the list, since BeadMove and LandBead take it off first; cutting its walk would lose
    // the OnComplete that carries the turn on.
    engine::Tween::KillTarget(rt);
    tw::AnchorMove(rt, at + layout.offsets[i], time);
    tw::Scale(rt, Vector3{layout.scale, layout.scale, 1}, time);
  }
}

// ---- RushLudoBead

void RushLudoBead::Awake() {
  _transform = &Rt(*this);
  if (InputButton) {
    InputButton->onClick.AddListener([this] { ButtonInput(); });
    InputButton->SetInteractable(false);
  }
}

void RushLudoBead::ButtonInput() {
  auto* gm = GameManager.get();
  if (!gm || !Player || !InputButton || !InputButton->interactable()) return;
  // Markers and buttons go off before the move starts, so one roll cannot move a second bead while
  // the first is still walking.
  for (auto& marker : gm->starWeel) SetActive(marker, false);
  for (auto& b : Player->beadList)
    if (b) b->SetActiveButton(false);
  gm->BeadMove(Player->playerNo, beadIndex, Player->seat().DiceNumber);
}

void RushLudoBead::SetActiveButton(bool on) {
  if (!InputButton) return;
  InputButton->SetInteractable(on);
  if (on) {
    tw::Scale(transform(), Vector3{1, 1, 1}, 0.2f);
    return;
  }
  // At rest a bead sharing a safe point keeps the stack's size.
  const bool shared = isSave && GameManager && GameManager->points[currentPoint] &&
                      GameManager->points[currentPoint]->BeadsList.size() > 1;
  tw::Scale(transform(), shared ? Vector3{0.5f, 0.5f, 1} : Vector3{1, 1, 1}, 0.001f);
}

// ---- RushLudoPlayer

RushSeat& RushLudoPlayer::seat() const { return GameManager->match->players[playerNo]; }

void RushLudoPlayer::Awake() {
  // Invoke finds these methods by name, so the strings must be the same here and at the calls.
  RegisterInvokable("DicePlay", [this] { DicePlay(); });
  RegisterInvokable("GetDiceNumber", [this] { GetDiceNumber(); });
  RegisterInvokable("NextPlayerTurn", [this] { NextPlayerTurn(); });
  auto* gm = GameManager.get();
  // Beads already in the list are kept; new ones are made only for an empty list.
  if (!gm || !gm->BeadPrefab || !beadList.empty()) return;
  for (int b = 0; b < kRushBeads; ++b) {
    auto* bead = gm->BeadPrefab.Instantiate(gm->beadLayer.get(), playerNo).GetComponent<RushLudoBead>();
    if (!bead) continue;
    bead->beadIndex = b;
    bead->gameObject().SetName("Bead" + std::to_string(playerNo) + std::to_string(b));
    beadList.emplace_back(bead);
  }
}

void RushLudoPlayer::Start() {
  // A second run would add a second click listener, and one tap would then call ButtonInput twice.
  if (started_) return;
  started_ = true;
  if (PlayerProfileButton) PlayerProfileButton->onClick.AddListener([this] { ButtonInput(); });
  auto* gm = GameManager.get();
  for (auto& bead : beadList) {
    if (!bead) continue;
    bead->Player = this;
    bead->GameManager = gm;
    // Reads the picture and colour that BeadSelection stores, and reads them once, so the choice
    // has to be made before this runs.
    if (bead->cnavasBead && gm && playerNo < static_cast<int>(gm->BeadSpriteList.size())) {
      bead->cnavasBead->SetSprite(gm->BeadSpriteList[playerNo]);
      bead->cnavasBead->SetColor(beadColor);
    }
  }
  // Leaves the dice of seat 0 ready for a tap. GamePlay does not call PlayerTurn, so outside
  // Online this is how the first roll of a match comes about.
  if (PlayerProfileButton) PlayerProfileButton->SetInteractable(playerNo == 0);
  if (DiceImage && gm && !gm->DiceSpriteList.empty()) DiceImage->SetSprite(gm->DiceSpriteList[0]);
  SetDiceAlpha(playerNo == 0 ? 1.0f : 0.0f);
}

void RushLudoPlayer::PlaceBeads() {
  auto* gm = GameManager.get();
  for (auto& bead : beadList) {
    if (!bead || !gm) continue;
    bead->gameObject().SetActive(true);
    // The match holds the opening points, so SetUp has to come first.
    bead->currentPoint = seat().beadPoint[bead->beadIndex];
    if (auto& point = gm->points[bead->currentPoint]) {
      // Put straight on the point, so the tween started by AddPlayer only has to spread the stack.
      bead->_transform->SetAnchoredPosition(Rt(*point).anchoredPosition());
      point->AddPlayer(bead->gameObject());
    }
  }
}

void RushLudoPlayer::BeadSelection(std::shared_ptr<engine::Sprite> beadSprite, const std::string& _playerName) {
  if (auto* gm = GameManager.get()) {
    // Grows the list up to this seat: a picture for seat 3 in an empty list makes four entries,
    // with the first three left null.
    if (static_cast<int>(gm->BeadSpriteList.size()) <= playerNo) gm->BeadSpriteList.resize(playerNo + 1);
    gm->BeadSpriteList[playerNo] = std::move(beadSprite);
  }
  // The pictures carry their own colour.
  beadColor = engine::Color::white();
  PlayerNames = _playerName;
}

void RushLudoPlayer::SetDiceAlpha(float alpha) {
  if (DiceImage) DiceImage->SetAlpha(alpha);
}

bool RushLudoPlayer::BarShown() const { return WaitingImage && WaitingImage->gameObject().activeSelf(); }

// Answers yes or no despite its name: is more than a twentieth of the waiting bar left?
bool RushLudoPlayer::GetFillAmount() const { return WaitingImage && WaitingImage->fillAmount() > 0.05f; }

void RushLudoPlayer::PlayerTurn() {
  auto* gm = GameManager.get();
  SetActive(gm->TurnAnim, playerNo == 0 && gm->gameType == RushGameType::Computer);
  // Online seats, bots included, wait on the bar and roll from FixedUpdate. In the other modes a
  // bot rolls after one second and a person rolls by tapping.
  if (gm->gameType == RushGameType::Online) {
    WaitingActive();
    return;
  }
  if (DiceImage && !gm->DiceSpriteList.empty()) DiceImage->SetSprite(gm->DiceSpriteList[0]);
  SetDiceAlpha(1);
  if (AI())
    Invoke("DicePlay", 1);
  else if (PlayerProfileButton)
    PlayerProfileButton->SetInteractable(true);
}

void RushLudoPlayer::WaitingActive() {
  auto* gm = GameManager.get();
  if (DiceImage && !gm->DiceSpriteList.empty()) DiceImage->SetSprite(gm->DiceSpriteList[0]);
  SetDiceAlpha(1);
  if (WaitingImage) {
    WaitingImage->gameObject().SetActive(true);
    WaitingImage->SetFillAmount(1);
  }
  // timeLimit is the fill level at which the bar stops and the roll starts. A person at seat 0 has
  // the stretch from 1 down to 0.1, which is 0.9 of the bar; another seat uses 0.15 at the most, a
  // sixth of that.
  if (playerNo != 0)
    timeLimit = engine::Random::Range(0.85f, 1.0f);
  else
    timeLimit = AI() ? engine::Random::Range(0.75f, 0.95f) : 0.1f;
  // Seat 0 can tap even while the bot plays for it, since ButtonInput is also a way to take the
  // seat back.
  if (PlayerProfileButton) PlayerProfileButton->SetInteractable(playerNo == 0);
}

void RushLudoPlayer::FixedUpdate() {
  // A timeLimit of 0 means that no roll is due from the bar; ButtonInput sets it to call the
  // automatic roll off.
  if (!BarShown() || timeLimit <= 0) return;
  if (WaitingImage->fillAmount() > timeLimit) {
    // The wait lasts about (1 - timeLimit) / timeSpeed seconds, whatever the length of a fixed
    // step.
    WaitingImage->SetFillAmount(WaitingImage->fillAmount() - engine::Time::fixedDeltaTime * timeSpeed);
    return;
  }
  // Hiding the bar makes the next FixedUpdate return early, so the roll is queued once.
  WaitingImage->gameObject().SetActive(false);
  StartRollAnimation();
  Invoke("GetDiceNumber", 0.8f);
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::dice_roll);
  timeLimit = 0;
  // The seat changes hands before the GetDiceNumber queued above runs, so the bot already moves
  // with this roll.
  if (playerNo == 0 && !AI()) {
    // The person let the bar run out: the bot plays for them until they tap.
    seat().AI = true;
    if (auto& button = GameManager->BotActiveButton) button->gameObject().SetActive(true);
    if (PlayerProfileButton) PlayerProfileButton->SetInteractable(false);
  }
}

// The animation takes the place of the dice picture; GetDiceNumber swaps them back once the value
// is known.
void RushLudoPlayer::StartRollAnimation() {
  if (DiceAnimator) {
    DiceAnimator->gameObject().SetActive(true);
    DiceAnimator->SetTrigger("startAnim");
  }
  SetDiceAlpha(0);
}

void RushLudoPlayer::ButtonInput() {
  // A roll already under way is refused: a second GetDiceNumber would roll the match twice in one
  // turn, and the rules count sixes in a row.
  if (!PlayerProfileButton || !PlayerProfileButton->interactable() || IsInvoking("GetDiceNumber")) return;
  PlayerProfileButton->SetInteractable(false);
  if (WaitingImage) WaitingImage->gameObject().SetActive(false);
  timeLimit = 0;
  SetActive(GameManager->TurnAnim, false);
  if (playerNo == 0 && AI()) {
    seat().AI = false;
    if (auto& button = GameManager->BotActiveButton) button->gameObject().SetActive(false);
  }
  StartRollAnimation();
  Invoke("GetDiceNumber", 0.8f);
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::dice_roll);
}

void RushLudoPlayer::DicePlay() {
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::dice_roll);
  if (WaitingImage) WaitingImage->gameObject().SetActive(false);
  StartRollAnimation();
  Invoke("GetDiceNumber", 0.8f);
}

void RushLudoPlayer::GetDiceNumber() {
  auto* gm = GameManager.get();
  if (DiceAnimator) DiceAnimator->gameObject().SetActive(false);
  const RushRoll roll = gm->match->Roll(gm->ForcedRoll());
  // Entry n of the list is the face for n, and entry 0 is the one shown before a roll, so a six
  // needs seven entries.
  if (DiceImage && roll.value < static_cast<int>(gm->DiceSpriteList.size())) DiceImage->SetSprite(gm->DiceSpriteList[roll.value]);
  SetDiceAlpha(1);
  // After a forfeited roll no bead moves. The match has already taken the extra roll away, so the
  // next pass gives the turn to another seat.
  if (roll.forfeit) {
    Invoke("NextPlayerTurn", 0.3f);
    return;
  }
  if (AI()) {
    for (auto& marker : gm->starWeel) SetActive(marker, false);
    gm->BeadMove(playerNo, gm->match->AI_Decision(playerNo, roll.value), roll.value);
    return;
  }
  // The person may choose any bead, as the ring has no point that a bead is kept from entering.
  for (size_t i = 0; i < beadList.size(); ++i) {
    if (!beadList[i]) continue;
    // The beads that may move are drawn over the others, so each takes its tap.
    beadList[i]->transform().SetAsLastSibling();
    beadList[i]->SetActiveButton(true);
    if (i < gm->starWeel.size() && gm->starWeel[i]) {
      auto& marker = static_cast<engine::RectTransform&>(gm->starWeel[i]->transform());
      // The marker stands 38 units above its bead. The markers are shared by the seats, one per
      // bead index, which is why they are hidden before a bot moves.
      marker.SetAnchoredPosition(beadList[i]->_transform->anchoredPosition() + Vector2{0, 38});
      marker.transform().SetAsLastSibling();
      gm->starWeel[i]->SetActive(true);
    }
  }
}

void RushLudoPlayer::NextPlayerTurn() {
  SetDiceAlpha(0);
  if (auto* gm = GameManager.get()) gm->PlayerTurn();
}

// ---- RushLudoAudioManager

void RushLudoAudioManager::Awake() { instance = this; }
void RushLudoAudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void RushLudoAudioManager::AudioPlay(Clips clip) {
  auto* gm = RushLudoGameManager::instance;
  // The phone shakes only while seat 0 has the turn. The your_turn sound is played after the pass,
  // so it counts for the seat whose turn begins. This does not depend on a sound being there for
  // the clip.
  if (auto* vibration = VibrationSystem::instance; vibration && gm && gm->match && gm->currentPlayerIndex() == 0) {
    if (clip == Clips::pawn_kill || clip == Clips::pawn_safe)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM);
    else if (clip == Clips::your_turn)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM_HIGH);
  }
  const auto index = static_cast<size_t>(clip);
  if (auto* player = AudioManager::instance; player && index < audioClipList.size() && audioClipList[index])
    player->PlayAudioClip(audioClipList[index], 0.5f);
}

// Makes the seven sounds from waves and noise, with no audio file. AudioPlay looks a sound up by
// the number of its Clips value, so in its list these slots must keep the order of that enum.
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizedRushClips() {
  using engine::AudioClip;
  using W = AudioClip::Wave;
  auto note = [](W wave, float from, float to, float seconds, float volume = 0.6f) { return Widgets::Note(wave, from, to, seconds, volume); };
  auto seq = [](std::vector<std::shared_ptr<const AudioClip>> notes, const char* name) { return Widgets::Jingle(notes, name); };
  std::vector<std::shared_ptr<const AudioClip>> clips(7);
  clips[0] = note(W::Triangle, 1000, 760, 0.05f, 0.45f);
  clips[1] = seq({note(W::Saw, 480, 140, 0.16f), AudioClip::NoiseBurst(0.1f, 0.5f)}, "rush_kill");
  clips[2] = seq({AudioClip::NoiseBurst(0.05f, 0.4f), AudioClip::NoiseBurst(0.06f, 0.35f),
                                  AudioClip::NoiseBurst(0.07f, 0.4f)}, "rush_dice");
  clips[3] = note(W::Sine, 620, 260, 0.3f);
  clips[4] = seq({note(W::Sine, 700, 0, 0.07f), note(W::Sine, 1050, 0, 0.1f)}, "rush_safe");
  clips[5] = seq({note(W::Square, 587, 0, 0.07f, 0.35f), note(W::Square, 880, 0, 0.1f, 0.35f)}, "rush_turn");
  clips[6] = seq({note(W::Triangle, 784, 0, 0.14f), note(W::Triangle, 659, 0, 0.14f),
                                  note(W::Triangle, 784, 0, 0.14f), note(W::Triangle, 1175, 0, 0.35f)}, "rush_end");
  return clips;
}

// ---- RushLudoGameManager

void RushLudoGameManager::Awake() {
  instance = this;
  // The chat manager reads this in its Start to learn that it runs in rush mode.
  engine::Preferences::SetInt("RushModeIndex", 1);
  // The match asks for a number from min up to but not including max, the same contract the tests'
  // Dice keeps.
  auto random = [](int min, int max) { return engine::Random::Range(min, max); };
  match = std::make_unique<RushMatch>(ring, random);
  RegisterInvokable("WaitingFunction", [this] { WaitingFunction(); });
  if (BotActiveButton) BotActiveButton->onClick.AddListener([this] { BotDeactive(); });
  // Child i of the board is the row of seat i. ShowScores sorts the rows by position and leaves
  // the child order alone, so the pairing holds for the whole match.
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i] && ScoreBoard && static_cast<int>(i) < ScoreBoard->childCount()) players[i]->ScoreTran = ScoreBoard->GetChild(static_cast<int>(i));
  SetActive(MainMenuUI, true);
  SetActive(GamePlayUI, false);
  SetActive(ChatSystem, false);
}

void RushLudoGameManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void RushLudoGameManager::Update() {
  if (!match || !match->isGamePlay) return;
  // Tick can end play in the middle of a turn. The game-over screen waits for the next PlayerTurn,
  // so a bead on its way still arrives, and the text below shows the final zero.
  match->Tick(engine::Time::deltaTime);
  if (TimerText) TimerText->SetText(match->clock.Text());
}

int RushLudoGameManager::ForcedRoll() const { return Widgets::ForcedRoll(customInput.get()); }

void RushLudoGameManager::SetGameType(int _gameType) {
  gameType = static_cast<GameType>(std::clamp(_gameType, 0, 2));
  if (gameType == GameType::Online && !engine::NetworkState::IsOnNetwork()) {
    engine::Log::Info("Error. Check internet connection!");
    QuorKit::Utility::ToastNotification::Post("Error! \nCheck Internet Connection!", true, 3);
  }
}

void RushLudoGameManager::SetSeatOpacity(int seat, float alpha) {
  if (seat < 0 || seat >= static_cast<int>(players.size()) || !players[seat]) return;
  if (auto* group = players[seat]->gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void RushLudoGameManager::SetPlayerLimit(int _playerLimit) {
  playerLimit = std::clamp(_playerLimit, 2, 4);
  match->SetUp(gameType, playerLimit);
  // Lists the seats still to appear in the online waiting screen. Seat 0 stays in front as the one
  // already there, and the others are added and, when Online, made transparent.
  activePlayerListUi = {0};
  for (size_t i = 1; i < match->ActivePlayerList.size(); ++i) {
    const int seat = match->ActivePlayerList[i];
    activePlayerListUi.push_back(seat);
    SetSeatOpacity(seat, gameType == GameType::Online ? 0.0f : 1.0f);
  }
  if (TimerText) TimerText->SetText(match->clock.Text());
  // PvP starts at once, Computer first opens the bead picker, and Online starts from
  // WaitingFunction when the last seat has appeared.
  switch (gameType) {
    case GameType::Computer:
      if (auto* picker = LudoBeadSelection::instance) picker->ActiveBeadSeletionMenu();
      SetActive(ChatSystem, true);
      break;
    case GameType::PvP:
      SetActive(ChatSystem, false);
      GamePlay();
      break;
    case GameType::Online:
      Invoke("WaitingFunction", engine::Random::Range(0.5f, 1.0f));
      SetActive(WaitingMenu, true);
      SetActive(MainMenuUI, false);
      SetActive(GamePlayUI, true);
      for (auto& p : players)
        if (p) p->gameObject().SetActive(false);
      // The seats of the match are switched on but still transparent, so WaitingFunction only has
      // to set their opacity.
      for (int seat : match->ActivePlayerList)
        if (players[seat]) players[seat]->gameObject().SetActive(true);
      break;
  }
}

// Reveals one random seat per call and queues itself again until only seat 0 is left. With four
// seats that takes three calls: the first after 0.5 to 1 second, the other two 0.8 to 1.5 seconds
// apart, so play starts after 2.1 to 4 seconds.
void RushLudoGameManager::WaitingFunction() {
  if (activePlayerListUi.size() > 1) {
    const int index = engine::Random::Range(1, static_cast<int>(activePlayerListUi.size()));
    SetSeatOpacity(activePlayerListUi[index], 1);
    activePlayerListUi.erase(activePlayerListUi.begin() + index);
  }
  if (activePlayerListUi.size() > 1) {
    Invoke("WaitingFunction", engine::Random::Range(0.8f, 1.5f));
    return;
  }
  SetActive(WaitingMenu, false);
  CancelInvoke("WaitingFunction");
  SetActive(ChatSystem, true);
  GamePlay();
}

void RushLudoGameManager::GamePlay() {
  // Play starts once per scene; a new match reloads it.
  if (playStarted_) return;
  playStarted_ = true;
  SetActive(MainMenuUI, false);
  SetActive(GamePlayUI, true);
  // The match must be set up by now; the clock in Update runs only once play has started.
  match->StartPlay();
  for (auto& p : players)
    if (p) p->gameObject().SetActive(false);
  for (int seat : match->ActivePlayerList)
    if (auto& p = players[seat]) {
      p->gameObject().SetActive(true);
      p->PlaceBeads();
    }
  // Online the first turn opens with the bar of seat 0, without a pass: the match already stands
  // at its first seat.
  if (gameType == GameType::Online && players[0]) players[0]->WaitingActive();
  SystemAnalyticsHandler::OnGameStarted(ModeOf(playerLimit), -1);
  if (ScoreBoard)
    for (int i = 0; i < ScoreBoard->childCount() && i < static_cast<int>(players.size()); ++i)
      if (players[i] && players[i]->ScoreTran)
        players[i]->ScoreTran->gameObject().SetActive(std::count(match->ActivePlayerList.begin(), match->ActivePlayerList.end(), i) > 0);
  ShowScores();
}

void RushLudoGameManager::PlayerTurn() {
  if (gameOver_) return;
  // False means that the clock ran out. Otherwise the current seat may be the same as before, when
  // a six or a kill has earned another roll, and it simply starts a new turn.
  if (!match->PassTurn()) {
    GameOver();
    return;
  }
  if (auto& p = players[match->CurrentSeat()]) p->PlayerTurn();
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::your_turn);
}

RushLudoBead* RushLudoGameManager::BeadOf(RushBeadRef ref) const {
  // A move without a kill carries an invalid victim, and the null returned for it is what LandBead
  // takes as no kill.
  if (!ref.valid() || !players[ref.seat] || ref.bead >= static_cast<int>(players[ref.seat]->beadList.size())) return nullptr;
  return players[ref.seat]->beadList[ref.bead].get();
}

void RushLudoGameManager::BeadMove(int seat, int bead, int d) {
  RushLudoBead* b = BeadOf({seat, bead});
  if (!b || seat != match->CurrentSeat()) return;
  // Kept before the walk changes currentPoint: the bead has to leave the stack it is still shown
  // in. MoveBead has by then already changed the match, with kill and ranking.
  const int from = b->currentPoint;
  RushMove move = match->MoveBead(bead, d);
  if (auto& point = points[from]) point->RemovePlayer(b->gameObject());
  b->moveLimit = d;
  b->moveCount = 0;
  b->transform().SetAsLastSibling();
  // Clears the small scale tween left by SetActiveButton or the stack. It has to come before
  // WalkBead, or it would stop the first step of the walk.
  engine::Tween::KillTarget(b->transform());
  tw::Scale(b->transform(), Vector3{1, 1, 1}, 0.1f);
  WalkBead(*b, move.path, 0, std::move(move));
}

// Moves one point per tween and calls itself from the tween's end, so a six takes 1.2 seconds.
// Path and move travel along in the callback, which is mutable so that they can be moved on and
// not copied.
void RushLudoGameManager::WalkBead(RushLudoBead& bead, std::vector<int> path, size_t step, RushMove move) {
  if (step >= path.size()) {
    LandBead(bead, std::move(move));
    return;
  }
  Ref<RushLudoBead> ref(&bead);
  Ref<RushLudoGameManager> self(this);
  bead.currentPoint = path[step];
  ++bead.moveCount;
  // A point missing from the scene keeps the bead where it is for one step; the walk still goes on
  // to the end.
  auto& target = points[path[step]];
  tw::AnchorMove(*bead._transform, target ? Rt(*target).anchoredPosition() : bead._transform->anchoredPosition(), 0.2f)
      .OnComplete([self, ref, path = std::move(path), step, move = std::move(move)]() mutable {
        if (!self || !ref) return;
        RushLudoAudioManager::Play(RushLudoAudioManager::Clips::pawn_move);
        self->WalkBead(*ref, std::move(path), step + 1, std::move(move));
      });
}

void RushLudoGameManager::LandBead(RushLudoBead& bead, RushMove move) {
  const int at = move.path.empty() ? move.from : move.path.back();
  bead.currentPoint = at;
  if (move.landedSafe && move.bead.seat == 0) RushLudoAudioManager::Play(RushLudoAudioManager::Clips::pawn_safe);
  RushLudoBead* victim = BeadOf(move.victim);
  if (auto& point = points[at]) {
    // The victim leaves before the mover joins. The other way round the point would count two
    // beads for a moment and start shrinking the mover to half size.
    if (victim) point->RemovePlayer(victim->gameObject());
    point->AddPlayer(bead.gameObject());
  }
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::pawn_move);
  auto& mover = players[move.bead.seat];
  if (!victim) {
    // Exactly one of two places queues the next turn: here without a kill, or the end of BackMove
    // after one. Doing both would pass the turn twice.
    if (mover) mover->Invoke("NextPlayerTurn", 0.3f);
    return;
  }
  KillBead(move);
  DeathBead(*victim, move.victimPath);
}

void RushLudoGameManager::KillBead(const RushMove& move) {
  // The rules counted the kill and ranked the seats as the bead landed: shown here, not ranked
  // again.
  ShowScores();
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::pawn_kill);
  auto& killer = players[move.bead.seat];
  if (gameType == GameType::Online && killer && killer->AI()) {
    // 0 sends Laugh, 1 sends Wink and 2 sends nothing, so about two kills in three by an online
    // bot bring a face.
    const int pick = engine::Random::Range(0, 3);
    if (auto* chat = ChatManagerLudo::instance; chat && pick != 2)
      chat->ShowEmojiByAI(pick == 1 ? EmojiType::Wink : EmojiType::Laugh, move.bead.seat);
  }
}

void RushLudoGameManager::DeathBead(RushLudoBead& victim, std::vector<int> path) {
  // Still the point of the kill, since BackMove changes currentPoint only at its end. The soul
  // stays there for a second while the bead travels home.
  const int at = victim.currentPoint;
  if (SoulAnim && points[at]) {
    auto& soul = static_cast<engine::RectTransform&>(SoulAnim->transform());
    soul.SetAnchoredPosition(Rt(*points[at]).anchoredPosition());
    SoulAnim->transform().SetAsLastSibling();
    SoulAnim->SetActive(true);
    Ref<engine::GameObject> soulRef(SoulAnim.get());
    engine::Sequence::Create().AppendInterval(1).AppendCallback([soulRef] {
      if (soulRef) soulRef->SetActive(false);
    });
  }
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::pawn_return);
  BackMove(victim, std::move(path), 0);
}

// Runs like WalkBead but at 0.05 seconds a point, so a way back of eight points takes 0.4 seconds.
void RushLudoGameManager::BackMove(RushLudoBead& victim, std::vector<int> path, size_t step) {
  if (step >= path.size()) {
    // The start comes from the seat's own object and not from the path, so it must agree with the
    // start in the match's ring.
    victim.currentPoint = victim.Player ? victim.Player->startPoint : victim.currentPoint;
    if (auto& point = points[victim.currentPoint]) point->AddPlayer(victim.gameObject());
    // The turn has not been passed yet, so the current seat is still the killer's; its
    // NextPlayerTurn then grants the extra roll.
    if (auto& p = players[match->CurrentSeat()]) p->Invoke("NextPlayerTurn", 0.3f);
    return;
  }
  Ref<RushLudoBead> ref(&victim);
  Ref<RushLudoGameManager> self(this);
  victim.backMovePoint = path[step];
  tw::AnchorMove(*victim._transform, Rt(*points[path[step]]).anchoredPosition(), 0.05f)
      .OnComplete([self, ref, path = std::move(path), step]() mutable {
        if (self && ref) self->BackMove(*ref, std::move(path), step + 1);
      });
}

void RushLudoGameManager::ScoreSort() {
  match->ScoreSort();
  ShowScores();
}

void RushLudoGameManager::ShowScores() {
  for (size_t place = 0; place < match->PlayerScoreList.size(); ++place) {
    const int seat = match->PlayerScoreList[place];
    auto& p = players[seat];
    if (!p || !p->ScoreTran || p->ScoreTran->childCount() < 2) continue;
    if (auto* t = p->ScoreTran->GetChild(0)->gameObject().GetComponent<engine::Text>()) t->SetText(std::to_string(place + 1));
    if (auto* t = p->ScoreTran->GetChild(1)->gameObject().GetComponent<engine::Text>())
      t->SetText(std::to_string(match->players[seat].KillCount));
    // The board lists the seats in their ranking order.
    if (auto* row = dynamic_cast<engine::RectTransform*>(p->ScoreTran.get()))
      row->SetAnchoredPosition({0, -32.0f - static_cast<float>(place) * 64});
  }
}

void RushLudoGameManager::GameOver() {
  // The flag also stops PlayerTurn, so a NextPlayerTurn still queued does nothing after the end.
  if (gameOver_) return;
  gameOver_ = true;
  engine::Log::Info("PlayerScoreList : " + std::to_string(match->PlayerScoreList.size()));
  RushLudoAudioManager::Play(RushLudoAudioManager::Clips::game_end);
  if (GameOverMenu && GameOverMenu->transform().childCount() > 1) {
    auto* list = GameOverMenu->transform().GetChild(1);
    // Rows 1 to 4 are hidden first and shown again as they are filled; a match of two seats shows
    // rows 1 and 2. Child 0 of the list is left as it is.
    for (int row = 1; row <= 4 && row < list->childCount(); ++row) list->GetChild(row)->gameObject().SetActive(false);
    for (size_t place = 0; place < match->PlayerScoreList.size(); ++place) {
      const int row = static_cast<int>(place) + 1;
      auto& p = players[match->PlayerScoreList[place]];
      // A row that cannot be filled is logged and passed over, so the other places still appear.
      if (row >= list->childCount() || !p || list->GetChild(row)->childCount() == 0) {
        engine::Log::Error("Rush game-over row " + std::to_string(row) + " could not be filled");
        continue;
      }
      auto* rowT = list->GetChild(row);
      if (auto* t = rowT->GetChild(0)->gameObject().GetComponent<engine::Text>()) t->SetText(p->PlayerNames);
      if (rowT->childCount() > 1)
        if (auto* t = rowT->GetChild(1)->gameObject().GetComponent<engine::Text>())
          t->SetText(std::to_string(match->players[p->playerNo].KillCount));
      rowT->gameObject().SetActive(true);
    }
  }
  // The person's own place; after an idle takeover seat 0 is bot-played but still the person.
  if (gameType != GameType::PvP) SystemAnalyticsHandler::OnGameComplete(match->PlaceOf(0), ModeOf(playerLimit), -1);
  for (auto& p : players)
    if (p) p->gameObject().SetActive(false);
  // An unset button has no object to take, so an empty Ref is passed, which SetActive ignores.
  SetActive(BotActiveButton ? Ref<engine::GameObject>(&BotActiveButton->gameObject()) : Ref<engine::GameObject>(), false);
  SetActive(GameOverMenu, true);
}

void RushLudoGameManager::BotDeactive() {
  if (BotActiveButton) BotActiveButton->gameObject().SetActive(false);
  if (!match) return;
  // Cleared before WaitingActive, which chooses the time limit by it: the restarted bar runs down
  // to the person's 0.1 and not to the bot's 0.75 to 0.95.
  match->players[0].AI = false;
  auto& seat0 = players[0];
  // The bar starts again only while it is the turn of seat 0 and the roll has not begun; on
  // another seat's turn the change waits for the next one.
  if (seat0 && match->CurrentSeat() == 0 && seat0->BarShown() && seat0->GetFillAmount()) seat0->WaitingActive();
}

void RushLudoGameManager::HomeButton() {
  engine::Log::Info("HomeButton-----------------------------------------------");
  // The answers come later, so both callbacks capture nothing and look up the manager or the
  // dialog when they run.
  if (auto* dialog = ConfirmationPanel::instance)
    dialog->ShowConfirmationPanel(
        "Are you sure you want to exit?",
        [] {
          if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
        },
        [] {
          if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
        },
        "YES", "NO", "CONFIRM");
}

void RushLudoGameManager::ShowSettingMenu() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

// Leaves at once, without the question that HomeButton asks.
void RushLudoGameManager::LudoMainMenu() {
  if (auto* gm = GameManager::Instance) gm->LoadGameScene(0);
}

void RushLudoGameManager::GoToLobby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

}  // namespace Ludo
