/*
 * Drives what the player sees when a match or a level ends. Both ShowGameEndPanel forms hide the
 * banner ad, turn the background on through PanelVisibility and then activate their own sub-panel.
 * A ranked result flies in the labels, crowns the winner and, when coins are asked for, goes
 * through GameEndCoinAnimation to CoinVFX, which pulls them to the winner's seat. The buttons hide
 * the panel and pass control on to handlers or to the stored next action. The crown, glow and
 * level animations outlive the calls that start them, so their handles are members that can be
 * killed later.
 */
#include "hub/game_end/game_end_panel.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_node.h"
#include "hub/ads/ad_manager.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"

namespace QuorKit::UI {

using namespace engine;

namespace {

// An index out of range and an empty reference both come back as null, so callers need a single
// check.
template <typename T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

void HideBanner() {
  if (AdsSystem::AdManager::Instance) AdsSystem::AdManager::Instance->HideBannerAd();
}

// Where a seat's rank label flies in from: the right, the left, below, above.
Vector3 RankStart(int seat) {
  switch (seat) {
    case 0: return {1000, 0, 0};
    case 1: return {-1000, 0, 0};
    case 2: return {0, -1000, 0};
    default: return {0, 1000, 0};
  }
}

}  // namespace

// ---- CoinVFX ----

void CoinVFX::Awake() { KeepFirstInstance(Instance, *this); }
void CoinVFX::OnDestroy() {
  sequence_.Kill();
  ReleaseInstance(Instance, *this);
}

void CoinVFX::OnEnable() {
  if (!coinParticle) return;
  burstModule = coinParticle->burstCount;
  mainModule = coinParticle->maxStartLifetime();
}

void CoinVFX::LateUpdate() {
  if (!follow_ || !forceField) return;
  forceField->SetPosition(follow_->position());
  // The target is let go only when the particles are dead and the sequence is over. Just after
  // SpawnCoin the particles may not have started yet, and the active sequence keeps the target
  // through that gap.
  if (coinParticle && !coinParticle->IsAlive() && !sequence_.IsActive()) follow_ = nullptr;
}

// OnComplete is called even when there are no particles, at once instead of after the delay, so a
// caller waiting on it can still go on.
void CoinVFX::SpawnCoin(Transform* startPos, Transform* targetPos, std::function<void()> OnComplete) {
  if (!coinParticle) {
    Log::Error("CoinVFX: no coin particles");
    if (OnComplete) OnComplete();
    return;
  }
  if (startPos) coinParticle->transform().SetPosition(startPos->position());
  if (targetPos && forceField) forceField->SetPosition(targetPos->position());
  coinParticle->attractor = forceField;
  // The callback runs later, so it captures a checked reference instead of relying on this
  // component's field.
  Ref<UiParticles> coins = coinParticle;
  sequence_ = Sequence::Create()
                  .AppendCallback([coins] {
                    if (coins) coins->Play();
                  })
                  .AppendInterval(coinParticle->maxStartLifetime())
                  .AppendCallback([done = std::move(OnComplete)] {
                    if (done) done();
                  });
  sequence_.SetTarget(*this);
}

// ---- GameEndCoinAnimation ----

void GameEndCoinAnimation::Awake() { KeepFirstInstance(Instance, *this); }
void GameEndCoinAnimation::OnDestroy() { ReleaseInstance(Instance, *this); }

void GameEndCoinAnimation::CoinAnimForGameEnd(int winnerPlayerIndex) {
  auto* vfx = CoinVFX::Instance;
  auto* target = At(m_CoinFinishedPosition, winnerPlayerIndex);
  if (!vfx || !target) {
    Log::Error("GameEndCoinAnimation: no coin effect or no coin position for seat " + std::to_string(winnerPlayerIndex));
    return;
  }
  // Follow only takes effect in the next LateUpdate, so the field is moved here first and the
  // coins are drawn to the right seat from the start.
  if (vfx->forceField) vfx->forceField->SetPosition(target->position());
  vfx->Follow(target);
  // Null positions leave the emitter where it is and keep the force field where it was just put.
  vfx->SpawnCoin(nullptr, nullptr, nullptr);
}

// ---- GameEndPanel ----

void GameEndPanel::Awake() { KeepFirstInstance(Instance, *this); }

void GameEndPanel::OnDestroy() {
  StopGlow();
  crownSequence_.Kill();
  levelSequence_.Kill();
  ReleaseInstance(Instance, *this);
}

// Must run before the panel is first shown: it finds the background image, records the crown's
// resting place and ends by hiding everything.
void GameEndPanel::Start() {
  HideBanner();
  Ref<GameEndPanel> self(this);
  if (m_PlayAgainButton) m_PlayAgainButton->onClick.AddListener([self] { if (self) self->PlayAgain(); });
  if (m_MainMenuButton) m_MainMenuButton->onClick.AddListener([self] { if (self) self->BackToLobby(); });
  if (m_BackToLobbyButton)
    m_BackToLobbyButton->onClick.AddListener([self] {
      if (self) self->PanelVisibility(false);
      if (GameManagementSystem::GameManager::Instance) GameManagementSystem::GameManager::Instance->CloseGame();
    });
  if (m_NextLevelButton) m_NextLevelButton->onClick.AddListener([self] { if (self) self->NextLevel(); });
  _panelBackgroundImage = GetComponent<UIImage>();
  // Read before CrownWinner moves the crown, because this is the spot the crown drops to on
  // whichever seat wins.
  if (m_CrownImageTransform) _crownPosition = m_CrownImageTransform->localPosition();
  PanelVisibility(false);
}

void GameEndPanel::StopGlow() {
  glowSpin_.Kill();
  glowPulse_.Kill();
  // Also stops tweens on the glow that neither handle holds, such as the scale-in that runs before
  // the pulse.
  if (m_GlowImageTransform) Tween::KillTarget(*m_GlowImageTransform);
}

// The panel's own object stays active while hidden; only its background goes clear and stops
// taking touches. Showing does not pick a form, so the caller activates one afterwards, while
// hiding switches both off and stops the crown, glow and confetti.
void GameEndPanel::PanelVisibility(bool show) {
  shown_ = show;
  if (_panelBackgroundImage) {
    _panelBackgroundImage->raycastTarget = show;
    _panelBackgroundImage->SetColor(show ? Color::white() : Color::clear());
  }
  if (show) return;
  if (m_CoinBasedPanelObj) m_CoinBasedPanelObj->SetActive(false);
  if (m_LevelBasedPanelObj) m_LevelBasedPanelObj->SetActive(false);
  crownSequence_.Kill();
  StopGlow();
  if (m_GameEndConfity) m_GameEndConfity->Clear();
}

void GameEndPanel::ProfileInit() {
  auto* profiles = UserProfileHandler::Instance;
  if (!profiles) Log::Error("GameEndPanel: no UserProfileHandler; the seats keep their pictures");
  for (int k = 0; k < static_cast<int>(m_PlayersImage.size()); ++k) {
    if (!profiles) break;
    // The profile lists may be shorter than the seat list. With two entries and four seats, seats
    // 2 and 3 get the fallback picture and an empty name.
    Picture picture = k < static_cast<int>(profiles->PlayersSprite.size()) ? profiles->PlayersSprite[k] : nullptr;
    if (!picture) {
      Log::Warning("GameEndPanel: seat " + std::to_string(k) + " has no picture; the fallback is shown");
      picture = m_FallbackAvatar;
    }
    if (auto* image = At(m_PlayersImage, k)) image->SetSprite(picture);
    if (auto* name = At(m_PlayersNameText, k))
      name->SetText(k < static_cast<int>(profiles->PlayersName.size()) ? profiles->PlayersName[k] : "");
  }
  // Runs after the loop so that its picture for seat 0 is not overwritten. The argument is null
  // when that seat has no image.
  if (auto* fixer = gameObject().GetComponent<GameEngPanelProfileIconFixer>()) fixer->FixProfileIcon(At(m_PlayersImage, 0));
}

// Positions count from 0, so 0 gives "1st" and 3 gives "4th"; anything else gives null, which
// callers must check.
const char* GameEndPanel::RankLabel(int position) {
  static constexpr const char* kLabels[] = {"1st", "2nd", "3rd", "4th"};
  return position >= 0 && position < 4 ? kLabels[position] : nullptr;
}

void GameEndPanel::ShowGameEndPanel(const std::vector<int>* rankList, bool isShowCoinAnim, bool isMatchDraw) {
  HideBanner();
  ProfileInit();
  PanelVisibility(true);
  if (m_CoinBasedPanelObj) m_CoinBasedPanelObj->SetActive(true);

  const int seats = MatchMakingSystem::PlayerCount;
  bool ranked = !isMatchDraw;
  if (ranked && (!rankList || rankList->empty())) {
    // Without a finishing order there is no winner to crown; show the seats and the buttons.
    Log::Error("GameEndPanel: a rank list is needed unless the match is a draw");
    ranked = false;
  }
  // A bad winner is handled like a missing list: the seats and buttons still appear, without
  // crown, ranks, coins or confetti. This also guarantees that winner is 0 to 3 further down.
  if (ranked && ((*rankList)[0] < 0 || (*rankList)[0] > 3)) {
    Log::Error("GameEndPanel: the winner's seat " + std::to_string((*rankList)[0]) + " is not a seat");
    ranked = false;
  }
  // Set on every call, since the panel is reused and a draw must hide what an earlier ranked
  // result left visible.
  if (m_GlowImageTransform) m_GlowImageTransform->gameObject().SetActive(ranked);
  if (m_CrownImageTransform) m_CrownImageTransform->gameObject().SetActive(ranked);
  for (int k = 0; k < static_cast<int>(m_PlayersProfile.size()); ++k)
    if (m_PlayersProfile[k]) m_PlayersProfile[k]->SetActive(k < seats);

  if (!ranked) {
    if (m_VardictText) {
      m_VardictText->SetText(isMatchDraw ? "Draw" : "VS");
      m_VardictText->SetFontSize(isMatchDraw ? 80 : 120);
    }
    for (auto& rank : m_PlayerRankText)
      if (rank) rank->gameObject().SetActive(false);
    return;
  }

  const int winner = (*rankList)[0];
  if (isShowCoinAnim) {
    if (GameEndCoinAnimation::Instance) GameEndCoinAnimation::Instance->CoinAnimForGameEnd(winner);
  } else if (m_GameEndConfity) {
    m_GameEndConfity->Play();
  }
  // Turns the labels back on after a draw may have hidden them. With two players, only seats 0 and
  // 1 show one.
  for (int k = 0; k < static_cast<int>(m_PlayerRankText.size()); ++k)
    if (m_PlayerRankText[k]) m_PlayerRankText[k]->gameObject().SetActive(k < seats);
  if (m_VardictText) {
    m_VardictText->SetText("VS");
    m_VardictText->SetFontSize(120);
  }
  PlaceRanks(*rankList, seats);
  CrownWinner(winner);
}

// The index is the finishing place and the value is the seat. For {2, 0, 1, 3}, seat 2 is labelled
// "1st" and rises from y -1000, while seat 0 is labelled "2nd" and comes in from x 1000.
void GameEndPanel::PlaceRanks(const std::vector<int>& rankList, int) {
  for (int p = 0; p < static_cast<int>(rankList.size()); ++p) {
    const int seat = rankList[p];
    Text* rank = At(m_PlayerRankText, seat);
    if (!rank) {
      Log::Warning("GameEndPanel: rank list entry " + std::to_string(seat) + " is not a seat");
      continue;
    }
    if (const char* label = RankLabel(p)) rank->SetText(label);
    Transform& t = rank->transform();
    // A move left over from an earlier showing would pull against the new one, so it is stopped
    // before the label is put at its start.
    Tween::KillTarget(t);
    t.SetLocalPosition(RankStart(seat));
    tween::LocalMove(t, Vector3(0, 160, 0), 0.8f);
  }
}

void GameEndPanel::CrownWinner(int winner) {
  GameObject* seat = At(m_PlayersProfile, winner);
  if (!seat || !m_GlowImageTransform || !m_CrownImageTransform) return;
  crownSequence_.Kill();
  StopGlow();
  RectTransform& glow = *m_GlowImageTransform;
  RectTransform& crown = *m_CrownImageTransform;
  glow.SetParent(&seat->transform(), false);
  // As first sibling the glow is drawn behind the seat's avatar, frame and name.
  glow.SetAsFirstSibling();
  glow.SetLocalScale(Vector3::zero());
  glow.SetLocalPosition(Vector3::zero());
  crown.SetParent(&seat->transform(), false);
  crown.SetLocalPosition(Vector3(0, 1000, 0));

  Ref<GameEndPanel> self(this);
  Ref<RectTransform> glowRef(glow);
  // The 0.8 s wait matches the flight of the rank labels. The crown then drops while the glow
  // grows for 1 s, and the endless loops start at 1.8 s. They are started from a callback, outside
  // the sequence, so that it can finish and StopGlow can kill them by handle.
  crownSequence_ = Sequence::Create()
                       .AppendInterval(0.8f)
                       .Append(tween::LocalMove(crown, _crownPosition, 1).SetEase(Ease::OutBounce))
                       .Join(tween::Scale(glow, 1, 1).SetEase(Ease::OutBack))
                       .AppendCallback([self, glowRef] {
                         if (!self || !glowRef) return;
                         glowRef->SetLocalRotation(Quaternion::identity());
                         glowRef->SetLocalScale(Vector3::one());
                         // Each loop adds 180 degrees in 5 s to where the last one ended, so a
                         // full turn takes 10 s without jumping back.
                         self->glowSpin_ = tween::LocalRotateZ(*glowRef, 180, 5, RotateMode::Beyond360)
                                               .SetRelative()
                                               .SetEase(Ease::Linear)
                                               .SetLoops(-1, LoopType::Incremental);
                         self->glowPulse_ =
                             tween::Scale(*glowRef, 0.8f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
                       });
  crownSequence_.SetTarget(*this);
}

void GameEndPanel::ShowGameEndPanel(bool levelComplete, int completedLevelIndex, std::function<void()> nextButtonAction) {
  _nextAction = std::move(nextButtonAction);
  HideBanner();
  PanelVisibility(true);
  if (m_LevelBasedPanelObj) m_LevelBasedPanelObj->SetActive(true);
  const std::string level = "Level " + std::to_string(completedLevelIndex);
  if (m_RoundEndResultImage) m_RoundEndResultImage->SetSprite(levelComplete ? m_IconRight : m_IconWrong);
  if (m_NextButtonText) m_NextButtonText->SetText(levelComplete ? "Next" : "Retry");
  if (m_RoundEndComment) m_RoundEndComment->SetText(level + (levelComplete ? " Completed !" : " Failed !"));

  levelSequence_.Kill();
  Sequence seq = Sequence::Create();
  if (m_RoundEndResultImage) {
    m_RoundEndResultImage->SetColor(Color::white().WithAlpha(0));
    seq.Append(tween::Tint(*m_RoundEndResultImage, Color::white(), 0.75f));
  } else {
    // Stands in for the fade when there is no result image, so the buttons still start at 0.75 s.
    seq.AppendInterval(0.75f);
  }
  bool first = true;
  for (Button* b : {m_BackToLobbyButton.get(), m_NextLevelButton.get()}) {
    if (!b) continue;
    Transform& t = b->transform();
    const Vector3 s = t.localScale();
    // Flattened to zero height, with width and depth kept, so that the stretch below has something
    // to open from.
    t.SetLocalScale(Vector3(s.x, 0, s.z));
    Tween stretch = tween::ScaleY(t, 1, 0.5f).SetEase(Ease::OutElastic);
    // The first button found is appended and the other joined to it, so both stretch together from
    // 0.75 s to 1.25 s. The flag makes this work when either button is absent.
    if (first) seq.Append(stretch);
    else seq.Join(stretch);
    first = false;
  }
  levelSequence_ = seq;
  levelSequence_.SetTarget(*this);
}

void GameEndPanel::PlayAgain() {
  // Handlers run while the panel still counts as shown, and the hide comes after them.
  if (!OnPlayAgainButtonClicked.empty()) OnPlayAgainButtonClicked.Invoke();
  PanelVisibility(false);
}

void GameEndPanel::BackToLobby() {
  if (!OnMainMenuButtonClicked.empty()) OnMainMenuButtonClicked.Invoke();
  PanelVisibility(false);
}

void GameEndPanel::NextLevel() {
  // Hidden before the action runs, because the action may show this panel again and a later hide
  // would close it.
  PanelVisibility(false);
  if (_nextAction) _nextAction();
}

}  // namespace QuorKit::UI
