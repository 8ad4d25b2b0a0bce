/*
 * Turns the events of the board, the seats and the striker into what the playing screen shows:
 * sliders, scores, notices, red-cover icons and the end of a match. Awake subscribes to those
 * events, Start wires the sliders and the hub's buttons, and OnDestroy undoes both. Slider moves
 * travel the other way, out through the static OnSliderMove event. Notices go through one helper
 * that sets the banner's scale and then starts it; the banner times itself from its own Update.
 */
#include "SubGames/carrom/carrom_ui_manager.h"

#include <string>

#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_striker.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "engine/tween/shortcuts.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "ui_kit/board_game/board_game_game_over.h"

namespace CARROM {

using engine::Vector3;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::GameEndPanel;
using QuorUI::BoardGameGameOver;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Null means no live game is running, and callers then fall back to the hub's own profiles and the
// ordinary end of a match.
LiveTV::LivePtr CurrentLive() {
  auto* tv = LiveTV::LiveTVManager::Instance;
  return tv && tv->IsInGame() ? tv->CurrentLive() : nullptr;
}

}  // namespace

// ---- The banner

void Notify::Start() {
  if (!mNotifyTick) mNotifyTick = std::make_unique<Ticker>();
  gameObject().SetActive(false);
  if (m_NotifyBox) m_NotifyBox->SetLocalScale(Vector3::zero());
}

void Notify::NotifyNow(const std::string& title, const std::string& subtext, float seconds) {
  // A notice may be asked for before Start has run, so the ticker is made here too when it is
  // missing.
  if (!mNotifyTick) mNotifyTick = std::make_unique<Ticker>();
  gameObject().SetActive(false);
  // The earlier show animation has to stop before the box is set to zero, or it would go on
  // writing its own scale over the new banner's.
  showTween_.Kill();
  if (m_NotifyBox) m_NotifyBox->SetLocalScale(Vector3::zero());
  // The time to show becomes the ticker's period, restarted here so that a banner replacing
  // another gets its own full time.
  mNotifyTick->SetFrequency(seconds);
  mNotifyTick->Reset();
  mNotifyTick->Start();
  if (m_NotifyTitle) m_NotifyTitle->SetText(title);
  if (m_SubText) m_SubText->SetText(subtext);
  gameObject().SetActive(true);
  // The banner's show animation pops the box in to the scale it is shown at.
  if (m_NotifyBox) showTween_ = engine::tween::Scale(*m_NotifyBox, m_ShowScale, 0.25f).SetEase(engine::Ease::OutBack);
}

void Notify::Update() {
  if (!mNotifyTick || !mNotifyTick->IsRunning()) return;
  mNotifyTick->UpdateTick(engine::Time::deltaTime);
  if (mNotifyTick->HasEnoughTimePassed()) DeactivatePanel();
}

void Notify::DeactivatePanel() {
  if (mNotifyTick) mNotifyTick->Reset();
  // The banner can be hidden while it is still popping in; a tween left running would scale the
  // emptied box up again.
  showTween_.Kill();
  if (m_NotifyTitle) m_NotifyTitle->SetText("");
  if (m_SubText) m_SubText->SetText("");
  if (m_NotifyBox) m_NotifyBox->SetLocalScale(Vector3::zero());
  gameObject().SetActive(false);
}

// ---- The playing screen

void UIManager::Awake() {
  instance = this;
  InitializeSelf();
}

void UIManager::InitializeSelf() {
  // Keeps each event's address with its handler id, so Unsubscribe can undo all the table events
  // in one loop. The handlers capture this screen while the events are static and outlive it, so
  // they must be removed before it goes.
  auto sub = [this](engine::Event<CarromGameType, int>& e, void (UIManager::*handler)(CarromGameType, int)) {
    tableHandlers_.push_back({&e, e.Subscribe([this, handler](CarromGameType t, int s) { (this->*handler)(t, s); })});
  };
  sub(BoardManager::OnGameOver, &UIManager::OnGameOver);
  sub(BoardManager::OnFoul, &UIManager::OnFoul);
  sub(BoardManager::OnRedPot, &UIManager::OnRedPot);
  sub(BoardManager::OnRedCovered, &UIManager::OnRedCovered);
  sub(BoardManager::OnRedCoverFailed, &UIManager::OnRedCoverFailed);
  sub(BoardManager::OnStrikerPot, &UIManager::OnStrikerPot);
  turnHandler_ = BoardManager::OnTurnChange.Subscribe([this](CarromPlayer& seat) { OnTurnChange(seat); });
  scoreHandler_ = CarromPlayer::OnScoreUpdate.Subscribe([this](int seat, int score) { UpdateScore(seat, score); });
  strikeHandler_ = Striker::OnStrike.Subscribe([this] { OnStrike(); });
}

void UIManager::Start() {
  // The board across the width with a seat's strip above and below it.
  QuorUI::ShowPortraitBoardGame();
  engine::Input::multiTouchEnabled = false;
  for (auto& slider : m_BarSliders) {
    if (!slider) continue;
    // Earlier listeners are dropped first, which leaves this one alone to pass the slider's moves
    // on.
    slider->onValueChanged.RemoveAllListeners();
    slider->onValueChanged.AddListener([this](float v) { OnSliderValueChanged(v); });
  }
  SetupProfiles();
  for (auto& icon : m_RedPucks) SetActive(icon, false);

  // The callback is looked up when the button is pressed, so the scene may set it after this Start
  // has run.
  auto restart = [this] {
    if (m_OnRestartGame) m_OnRestartGame();
  };
  auto lobby = [this] { GotoLobby(); };
  // A live the player created ends through live TV, not through the end panel's buttons.
  const auto live = CurrentLive();
  const bool created = live && live->IsCreatedByPlayer;
  // In a live the player created, the first two links are null while the two result links are
  // still given.
  hub_.Connect({.playAgain = created ? nullptr : std::function<void()>(restart),
                .mainMenu = created ? nullptr : std::function<void()>(lobby),
                .resultPlayAgain = restart,
                .resultMenu = lobby});
}

void UIManager::SetupProfiles() {
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  // One draw from the pool, as the screen always made; nothing shows it.
  if (!m_AvatarPool.empty()) (void)m_AvatarPool[engine::Random::Range(0, static_cast<int>(m_AvatarPool.size()))];
  const auto live = CurrentLive();
  // Sources in order: the live's profile for the seat, then the hub's. There seat 1 has a stored
  // picture, while seat 0's comes from the avatar index the player chose. A live with fewer
  // profiles than seats falls through to the hub for the rest.
  auto avatar = [&](int seat) -> std::shared_ptr<engine::Sprite> {
    if (live && static_cast<int>(live->Profiles.size()) > seat) return live->Profiles[seat].ProfilePic;
    if (!profiles) return nullptr;
    if (seat == 1) return profiles->PlayersSprite[1];
    const int index = profiles->PlayerAvaterIndex();
    const auto& list = profiles->AvaterList;
    auto pick = [&](int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr; };
    // For a logged-in player any negative index means the social picture. Without a login, -1
    // gives the first avatar in the list and any other index outside the list gives no picture.
    if (IdentityAndSocial::AuthenticationManager::IsLoggedIn()) {
      auto* social = IdentityAndSocial::PlayerProfile::instance;
      if (index < 0) return social ? social->ProfilePicture : nullptr;
      return pick(index);
    }
    return pick(index == -1 ? 0 : index);
  };
  auto name = [&](int seat) -> std::string {
    if (live && static_cast<int>(live->Profiles.size()) > seat) return live->Profiles[seat].ProfileName;
    return profiles ? profiles->PlayersName[seat] : std::string();
  };
  for (int seat = 0; seat < 2; ++seat) {
    if (m_AvatarPics[seat]) {
      auto picture = avatar(seat);
      // With no picture the image keeps the sprite it has, but a name that isn't known empties its
      // text.
      if (picture) m_AvatarPics[seat]->SetSprite(picture);
    }
    if (m_NameTexts[seat]) m_NameTexts[seat]->SetText(name(seat));
  }
}

void UIManager::OnDestroy() {
  // The event is static, so subscribers would otherwise carry over to the next screen. This
  // removes everyone's handlers, not just this class's.
  OnSliderMove.Clear();
  Unsubscribe();
  hub_.Disconnect();
  engine::ReleaseInstance(instance, *this);
}

void UIManager::Unsubscribe() {
  for (auto& [event, id] : tableHandlers_) event->Unsubscribe(id);
  tableHandlers_.clear();
  BoardManager::OnTurnChange.Unsubscribe(turnHandler_);
  CarromPlayer::OnScoreUpdate.Unsubscribe(scoreHandler_);
  Striker::OnStrike.Unsubscribe(strikeHandler_);
}

void UIManager::OnTurnChange(CarromPlayer& seat) {
  // The match's line-up (the matchmaking's opponent, a live's two seats) is made after the
  // screen starts; the first turn shows it.
  if (!lineUpShown_) {
    lineUpShown_ = true;
    SetupProfiles();
  }
  // A slider is visible only on its own seat's turn and only for a human, so on a computer's turn
  // both are hidden. This also unlocks the slider that OnStrike locked.
  for (int i = 0; i < static_cast<int>(m_BarSliders.size()); ++i) {
    auto& slider = m_BarSliders[i];
    if (!slider) continue;
    const bool mine = i == seat.GetPlayerId();
    slider->gameObject().SetActive(mine && !seat.IsAI());
    slider->SetInteractable(mine);
  }
}

// The striker can't be placed again once it is shot, so both sliders stay locked until the next
// turn change.
void UIManager::OnStrike() {
  for (auto& slider : m_BarSliders)
    if (slider) slider->SetInteractable(false);
}

void UIManager::SetStrikeMeter(int seat, float fraction) {
  if (seat < 0 || seat >= static_cast<int>(m_BarSliders.size()) || !m_BarSliders[seat]) return;
  m_BarSliders[seat]->SetValue(fraction);
}

void UIManager::UpdateScore(int seat, int score) {
  if (seat >= 0 && seat < static_cast<int>(m_Scores.size()) && m_Scores[seat])
    m_Scores[seat]->SetText(std::to_string(score));
}

void UIManager::OnSliderValueChanged(float fraction) { OnSliderMove.Raise(fraction); }

// ---- Notifications

Vector3 UIManager::GetNotifyBoxScale(CarromGameType type, int seat) const {
  if (type != CarromGameType::PVP) return Vector3::one();
  // Negative x and y together make a half turn, so the text reads upright from the top seat's
  // side; turning one axis alone would mirror it.
  const Vector3 scale = seat == 1 ? Vector3{-1, -1, 1} : Vector3::one();
  engine::Log::Info(engine::Format("new scale ({0}, {1}, {2})", scale.x, scale.y, scale.z));
  return scale;
}

void UIManager::ShowNotice(const char* title, const char* sub, CarromGameType type, int seat) {
  if (!m_NotifyPanel) return;
  // Must be set before NotifyNow, which builds its animation towards this scale.
  m_NotifyPanel->m_ShowScale = GetNotifyBoxScale(type, seat);
  m_NotifyPanel->NotifyNow(title, sub, 2);
}

void UIManager::OnFoul(CarromGameType type, int seat) { ShowNotice(FOUL_MSG, FOUL_MSG_SUB, type, seat); }
void UIManager::OnRedPot(CarromGameType type, int seat) { ShowNotice(RED_POT_MSG, RED_POT_SUB, type, seat); }

void UIManager::OnRedCovered(CarromGameType type, int seat) {
  ShowNotice(RED_COVER_MSG, RED_COVER_SUB, type, seat);
  ShowRedCoverIcons(seat);
}

void UIManager::OnRedCoverFailed(CarromGameType type, int seat) {
  ShowNotice(RED_COVER_FAIL_MSG, RED_COVER_FAIL_SUB, type, seat);
}

void UIManager::OnRedCoveredAtGameEnd(CarromGameType, int seat) { ShowRedCoverIcons(seat); }

void UIManager::ShowRedCoverIcons(int seat) {
  // The icon arrays hold two entries, so any other seat is ignored.
  if (seat < 0 || seat > 1) return;
  SetActive(m_RedPucks[seat], true);
  SetActive(m_MiddlePucks[seat], false);
  SetActive(m_SidePucks[seat], true);
}

// ---- The end of a match

void UIManager::OnGameOver(CarromGameType type, int winner) {
  const auto live = CurrentLive();
  // In a live someone else created, nothing below runs: no end panel, no win or lose screen and no
  // game count.
  if (live && !live->IsCreatedByPlayer) return;
  if (live) {
    // The live's pictures and names are copied to the hub before the end panel opens, so what it
    // reads there is this match's line-up. The loop stops at the shorter of the two lists.
    if (auto* profiles = QuorKit::UI::UserProfileHandler::Instance)
      for (size_t j = 0; j < live->Profiles.size() && j < profiles->PlayersSprite.size(); ++j) {
        profiles->PlayersSprite[j] = live->Profiles[j].ProfilePic;
        profiles->PlayersName[j] = live->Profiles[j].ProfileName;
      }
  }
  // Seats in finishing order: winner 1 gives {1, 0}.
  const std::vector<int> ranks{winner, (winner + 1) % 2};
  const bool coins = type == CarromGameType::VS_AI || type == CarromGameType::AI_VS_AI;
  if (auto* panel = GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, coins, false);
  auto* over = BoardGameGameOver::Instance;
  // The result is told and counted from seat 0's side: any other winner shows the lose screen and
  // counts as a loss.
  if (winner == 0) {
    if (over) over->ShowWinMenu(1);
    PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(true);
  } else {
    if (over) over->ShowLoseMenu(1);
    PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(false);
  }
}

void UIManager::GotoLobby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void UIManager::PlayAgain() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
  engine::Log::Info("RESTART WORKING.. 2");
}

}  // namespace CARROM
