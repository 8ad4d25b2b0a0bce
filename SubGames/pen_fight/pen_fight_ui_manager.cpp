/*
 * Plays a match as a chain of scene loads, one round per load, with the match's state carried
 * between loads in static fields. Start either shows the home screen, from which a play button
 * leads to MatchStart, or goes on through RoundStart when isPlayingAgain was set before the
 * reload. OnGameOver scores the round, then either schedules PlayAgain, which reloads the scene,
 * or calls MatchEnd, which sets off the end panel, the confetti and the game-over stage. Statics
 * have to be written before ReloadScene, because pens, cards and tweens belong to the load that
 * ends. Callbacks that can arrive late hold a reference to the manager and check it first.
 */
#include "SubGames/pen_fight/pen_fight_ui_manager.h"

#include <algorithm>
#include <cmath>

#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/event_manager.h"
#include "SubGames/pen_fight/input_manager.h"
#include "SubGames/pen_fight/pen.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/pen_fight_player_profile.h"
#include "SubGames/pen_fight/pen_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/ads/ad_manager.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/settings/settings_popup.h"
#include "identity/authentication_manager.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace PenFight {

using HubGameManager = QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::GameLifeCycleEventArgs;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

EventManager* Events() { return EventManager::instance; }

}  // namespace

void UIManager::Awake() {
  instance = this;
  // These names are looked up by the Invoke calls in OnGameOver and MatchEnd, so the strings must
  // match there.
  RegisterInvokable("PlayAgain", [this] { PlayAgain(); });
  RegisterInvokable("ShowConfetti", [this] {
    for (auto* c : {Confetti1.get(), confetti2.get()})
      if (c) {
        c->gameObject().SetActive(true);
        c->Play();
      }
  });
}

// Delayed calls and tweens are stopped before the hub handlers go, so nothing scheduled by this
// load runs on into the next one.
void UIManager::OnDestroy() {
  CancelInvoke();
  roundBanner_.Kill();
  levelUp_.Kill();
  for (auto* list : {&ButtonTopPenSequences, &ButtonBottomPenSequences})
    for (auto& s : *list) s.Kill();
  Unsubscribe();
  engine::ReleaseInstance(instance, *this);
}

// ---- Scene start

void UIManager::Start() {
  SetShown(m_GameOverMenue, false);
  // Each load counts as a round, the home screen's included. That is why a fresh match stores 0:
  // the first load makes it 1, and the reload after that round makes it 2.
  Round += 1;
  if (RoundText) RoundText->SetText("Round " + std::to_string(Round));
  if (isPlayingAgain) {
    // A restarted match against the bot goes through the stake again, while the next round of a
    // running match skips it, since PlayAgain clears isMatchRestart.
    if (isMatchRestart && gameType == GameType::PvC) {
      // Back to the home screen, which this load still has, when no new match comes of it.
      StartAgainstBot([this] { RoundStart(); },
                      [this] {
                        // If these stayed set, a later GoToHome would reload the scene into
                        // another match start instead of the home screen.
                        isPlayingAgain = false;
                        isMatchRestart = false;
                        HomeScreenAcivity(true);
                      });
    } else {
      RoundStart();
    }
  } else {
    HomeScreenAcivity(true);
  }
  ScaleScreen();
  if (PenUnlockingProgressBar && PenManager::instance) PenManager::instance->UpdateBarInstantly(*PenUnlockingProgressBar);
  Subscribe();
  // isInHomeScreen was settled by the branches above, so the level-up banner stays away when this
  // load goes straight into a round.
  if (isInHomeScreen && PenManager::instance && PenManager::instance->progressWasFull) OnPenProgressBarFilledUp();
}

void UIManager::Subscribe() {
  // The hub may call these links after the scene has gone, so each handler checks the reference
  // before it touches the manager.
  engine::Ref<UIManager> self(this);
  const auto reload = [self] {
    if (self) self->ReloadGame();
  };
  hubLinks_.Connect({.playAgain = reload,
                     .mainMenu =
                         [self] {
                           if (self) self->GoBackToLobby();
                         },
                     .restart = reload});
  // ResetMatch is static and works on static fields alone, so this handler needs no reference to
  // the manager.
  if (auto* hub = HubGameManager::Instance)
    stateHandler_ = hub->OnGameStateChanged.Subscribe([](HubGameManager*, const GameLifeCycleEventArgs& e) {
      if (e.StateChangeCommand == StateChangeCommand::GAME_QUIT) ResetMatch();
    });
}

void UIManager::Unsubscribe() {
  hubLinks_.Disconnect();
  if (auto* hub = HubGameManager::Instance) hub->OnGameStateChanged.Unsubscribe(stateHandler_);
  stateHandler_ = 0;
}

void UIManager::ScaleScreen() {
  auto* canvasRect = MainCanvas ? MainCanvas->rectTransform() : nullptr;
  if (!canvasRect || !canvasScaler) return;
  MainCanvas->Layout();  // its rectangle follows the screen from its first layout on
  const engine::Vector2 size = canvasRect->rect().size();
  const engine::Vector2 reference = canvasScaler->referenceResolution;
  // The shorter side decides the scale. With a reference of 1080 by 1920, a canvas of 540 by 1200
  // gives 540 / 1080 = 0.5, and the settings window gets 1.2 * 0.5 = 0.6.
  const float s = size.x < size.y ? size.x / reference.x : size.y / reference.y;
  for (auto& t : ResizeableUIs)
    if (t) t->SetLocalScale({s, s, 1});
  if (settingswindow) settingswindow->SetLocalScale({1.2f * s, 1.2f * s, 1});
}

// ---- Starting a match and a round

void UIManager::StartAgainstBot(std::function<void()> start, std::function<void()> cancelled) {
  // The functions passed in by Start capture a bare this, so checking the reference before calling
  // them is what keeps them off a destroyed manager.
  engine::Ref<UIManager> self(this);
  QuorUI::StartBoardGameMatch({.coinMatch = true,
                               .start =
                                   [self, start] {
                                     if (self) start();
                                   },
                               .onCancel =
                                   [self, cancelled] {
                                     if (self) cancelled();
                                   }});
}

void UIManager::OnPressPlayButton(bool isAI) {
  engine::Ref<UIManager> self(this);
  // Two people play for nothing; on the home screen a match that does not come about leaves the
  // player there.
  QuorUI::StartBoardGameMatch({.coinMatch = isAI, .start = [self, isAI] {
                                 if (self) self->MatchStart(isAI);
                               }});
}

// Opens the first round from the home screen; later rounds come through RoundStart. The chosen
// type goes to the table alone here, and PlayAgain or ReloadGame copies it into the static
// gameType before the reload.
void UIManager::MatchStart(bool isAI) {
  HomeScreenAcivity(false);
  auto* table = GameManager::instance;
  if (!table) return;
  table->gameType = isAI ? GameType::PvC : GameType::PvP;
  if (auto* pens = PenManager::instance) pens->OnStartGame();
  table->OnStartGame(table->gameType);
  if (auto* input = InputManager::instance) input->OnStartGame();
  if (auto* events = Events()) {
    events->OnMatchStart(table->gameType);
    events->OnRoundStart(table->gameType, Round);
  }
  // False means no turn change after the banner, whatever isPlayer1Winner still holds from an
  // earlier match.
  ShowRound(false);
}

void UIManager::RoundStart() {
  // Cleared at once, so that a later reload which does not ask for another round, such as
  // GoToHome, lands on the home screen.
  isPlayingAgain = false;
  HomeScreenAcivity(false);
  auto* table = GameManager::instance;
  if (!table) return;
  table->gameType = gameType;
  if (auto* pens = PenManager::instance) pens->OnStartGame();
  table->OnStartGame(table->gameType);
  if (table->AllPens.size() == 2 && table->AllPens[1]) table->AllPens[1]->isAi = gameType == GameType::PvC;
  // A top score still at three means the previous match was decided, so the scores begin again
  // from zero and no banner is shown.
  if (highScore == kRoundsToWin) {
    Round = 0;
    PlayerScores.assign(2, 0);
    highScore = 0;
  } else {
    // The pens are new in this load, so they get the scores that OnGameOver saved before the
    // reload. The size check covers a list that has not been made yet.
    if (PlayerScores.size() == 2) table->UpdatePenScores({PlayerScores[0], PlayerScores[1]});
    ShowRound(isPlayer1Winner);
  }
  if (auto* input = InputManager::instance) input->OnStartGame();
  SetUpProfile();
  // The flag is used up here, so the match start is announced on the restart itself and not on the
  // rounds that follow.
  if (isMatchRestart) {
    if (auto* events = Events()) events->OnMatchStart(gameType);
    isMatchRestart = false;
  }
  // The replay of a drawn round is not announced as a new round; the flag is cleared so that the
  // next one is.
  if (!wasRoundDraw) {
    if (auto* events = Events()) events->OnRoundStart(gameType, Round);
  } else {
    wasRoundDraw = false;
  }
}

void UIManager::ShowRound(bool player1WonLast) {
  // Without a banner object the method ends here, and the turn is not handed over either, because
  // that happens when the banner's sequence completes.
  if (!RoundNotifierBG) return;
  // When the banner is to hand the opening to pen 1, pen 0 waits for it: a flick of pen 0 in the
  // meantime would leave the turn passing while the pens still move.
  if (player1WonLast)
    if (auto* input = InputManager::instance) input->isInputLocked = true;
  RoundNotifierBG->gameObject().SetActive(true);
  RoundNotifierBG->SetAlpha(0);
  if (RoundNoifierText && RoundText) RoundNoifierText->SetText(RoundText->text());
  engine::Ref<UIManager> self(this);
  // A banner still running is stopped first, otherwise two sequences would drive the same alpha.
  // With the text present the new one lasts 0.3 + 0.1 + 0.5 + 0.1 + 0.3 = 1.3 seconds.
  roundBanner_.Kill();
  roundBanner_ = engine::Sequence::Create();
  roundBanner_.Append(engine::tween::Fade(*RoundNotifierBG, 1, 0.3f)).AppendInterval(0.1f);
  if (RoundNoifierText)
    roundBanner_.Append(engine::tween::ShakePosition(RoundNoifierText->transform(), 0.5f, 15, 90, 70, true));
  roundBanner_.AppendInterval(0.1f)
      .Append(engine::tween::Fade(*RoundNotifierBG, 0, 0.3f))
      .SetTarget(*this)
      .OnComplete([self, player1WonLast] {
        if (!self) return;
        if (self->RoundNotifierBG) self->RoundNotifierBG->gameObject().SetActive(false);
        // The side that lost the last round opens the next.
        if (player1WonLast && GameManager::instance) GameManager::instance->ChangeTurn();
      });
}

// ---- The end of a round and of the match

void UIManager::OnGameOver(Pen* winnerPen, const std::vector<engine::Ref<Pen>>& allPens) {
  SetShown(m_GameOverMenue, false);
  auto* table = GameManager::instance;
  // The table's type is preferred, because in the first round of a match the static gameType may
  // still hold the previous choice.
  const GameType tableType = table ? table->gameType : gameType;
  if (winnerPen) {
    winnerPen->Score += 1;
    // The higher of the two scores decides when the match is over. At 2 to 1, a win for the leader
    // makes it 3 and ends the match, while a win for the other side makes it 2 to 2 and play goes
    // on.
    highScore = std::max(highScore, winnerPen->Score);
    if (highScore == kRoundsToWin) {
      MatchEnd(*winnerPen);
    } else {
      wasRoundDraw = false;
      Invoke("PlayAgain", 1);
      isPlayer1Winner = winnerPen->penID == 0;
    }
    // On the deciding round MatchEnd has already run, so listeners get OnMatchEnd before
    // OnRoundEnd.
    if (auto* events = Events()) events->OnRoundEnd(winnerPen, tableType, Round);
    if (auto& card = PlayerProfiles[winnerPen->penID == 0 ? 0 : 1]) card->UpdateScore(*winnerPen);
  } else {
    // Both pens out: the round is replayed, counts for nobody, and the other side opens it.
    wasRoundDraw = true;
    Invoke("PlayAgain", 1);
    // After a draw in the first round this goes from false to true, and the next load's banner
    // then passes the turn to pen 1.
    isPlayer1Winner = !isPlayer1Winner;
  }
  // Saves the scores for the next load, before the delayed PlayAgain can run. The penID check
  // keeps the index within the two entries.
  if (PlayerScores.size() != 2) PlayerScores.assign(2, 0);
  for (const auto& pen : allPens)
    if (pen && (pen->penID == 0 || pen->penID == 1)) PlayerScores[static_cast<size_t>(pen->penID)] = pen->Score;
}

void UIManager::MatchEnd(Pen& winner) {
  // ReloadGame reads this, so that playing again after the end is not reported as a restart in
  // mid-match.
  isMatchEnded = true;
  auto* table = GameManager::instance;
  // With both pens present the winner is read from the scores: at 3 to 1 it is pen 0, at 2 to 3
  // pen 1. Otherwise the pen passed in stands.
  Pen* matchWinner = &winner;
  if (table && table->AllPens.size() == 2 && table->AllPens[0] && table->AllPens[1])
    matchWinner = table->AllPens[0]->Score == kRoundsToWin ? table->AllPens[0].get() : table->AllPens[1].get();
  // True just for a human in seat 0. Between two people a win for seat 1 leaves it false, and the
  // end panel then lists seat 1 first.
  player1win = !matchWinner->isAi && matchWinner->penID == 0;
  const bool vsBot = table && table->gameType == GameType::PvC;
  if (auto* panel = GameEndPanel::Instance)
    panel->ShowGameEndPanel(player1win ? std::vector<int>{0, 1} : std::vector<int>{1, 0}, vsBot, false);
  // Coins are paid for a win against the bot. The static gameType can be relied on here, because
  // three wins take at least two reloads, and each of them stored the table's type.
  if (player1win && gameType == GameType::PvC)
    if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  engine::GameObject* text = player1win ? YouWinTextObject.get() : OpponentWinsTextObject.get();
  StartRoutine(GameOverAnimation(text));
  if (auto* camera = CameraManager::instance) camera->StopCameraMovement();
  Invoke("ShowConfetti", 1);
  if (table) table->OnEndAllRound();
  if (auto* pens = PenManager::instance) pens->OnMatchEnd(player1win);
  // Back to its starting value, so that the next match does not inherit this one's index.
  FloorColorIndex = -1;
  if (auto* events = Events()) events->OnMatchEnd(matchWinner);
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->ShowInterstitialAdForced();
}

// The stage replaces the table after 3 seconds. The result text follows at about 4.4 seconds, the
// play-again button at 4.6 and the home button at 4.8. Nothing that is missing holds up the rest.
engine::Routine UIManager::GameOverAnimation(engine::GameObject* text) {
  // A reference instead of the bare pointer, because the text is used again after the waits, when
  // it could have been destroyed.
  engine::Ref<engine::GameObject> shown(text);
  co_await engine::Seconds(3);
  if (auto* camera = CameraManager::instance) camera->ResetCameraPosition();
  if (MainCamera) MainCamera->gameObject().SetActive(false);
  if (MainCanvas) MainCanvas->gameObject().SetActive(false);
  if (ArrowCanvas) ArrowCanvas->gameObject().SetActive(false);
  if (GameOverScreenCamera) {
    GameOverScreenCamera->gameObject().SetActive(true);
    if (GameOverCanvas) GameOverCanvas->worldCamera = GameOverScreenCamera.get();
  }
  SetShown(GameOver, true);
  for (size_t i = 0; i < 2; ++i) {
    if (!PlayerProfiles[i] || !PlayerProfilePositions[i]) continue;
    auto move = engine::tween::Move(PlayerProfiles[i]->transform(), PlayerProfilePositions[i]->position(), 0.2f);
    // The winner's effects hang on the second card's move, so they start once, when the cards have
    // arrived.
    if (i == 1) {
      engine::Ref<UIManager> self(this);
      move.OnComplete([self] {
        if (!self) return;
        // Taking the absolute value first makes the side independent of where the scene placed the
        // effect: an x of 250 or -250 becomes -250 when player1win is set and 250 when it is not.
        const float side = self->player1win ? -1.0f : 1.0f;
        if (self->winParticle) {
          auto& t = self->winParticle->transform();
          const engine::Vector3 p = t.localPosition();
          t.SetLocalPosition({side * std::fabs(p.x), p.y, p.z});
          self->winParticle->gameObject().SetActive(true);
          self->winParticle->Play();
        }
        if (auto* glow = self->winnerImage.get()) {
          auto* rt = glow->rectTransform();
          const engine::Vector2 p = rt->anchoredPosition();
          rt->SetAnchoredPosition({side * std::fabs(p.x), p.y});
          glow->gameObject().SetActive(true);
          glow->SetAlpha(0);
          engine::tween::Fade(*glow, 1, 0.8f).SetDelay(0.4f);
        }
      });
    }
  }
  co_await engine::Seconds(1.4f);
  for (auto* go : {shown.get(), PlayAgainButton.get(), HomeButton.get()}) {
    if (!go) continue;
    go->SetActive(true);
    // The parent is what pops up from zero size, so the object keeps its own scale.
    if (auto* parent = go->transform().parent()) {
      parent->SetLocalScale({0, 0, 1});
      engine::tween::Scale(*parent, 1, 0.5f).SetEase(engine::Ease::OutElastic);
    }
    if (go != HomeButton.get()) co_await engine::Seconds(0.2f);
  }
}

void UIManager::SetUpProfile() {
  auto* table = GameManager::instance;
  Pen* current = table ? table->CurrentPen() : nullptr;
  if (!current || !current->OpponentPen) return;
  // A card belongs to a seat, not to whoever is on turn, so it is chosen by penID.
  for (Pen* pen : {current, current->OpponentPen.get()})
    if (auto& card = PlayerProfiles[pen->penID == 0 ? 0 : 1]) card->InitProfile(*pen);
}

void UIManager::UpdateTurnInProfile() {
  auto* table = GameManager::instance;
  Pen* current = table ? table->CurrentPen() : nullptr;
  if (!current) return;
  for (size_t i = 0; i < 2; ++i)
    if (PlayerProfiles[i]) PlayerProfiles[i]->IndicateTurn(static_cast<int>(i) == current->penID);
}

// ---- Reloads

void UIManager::ReloadScene() {
  if (auto* hub = HubGameManager::Instance) hub->RestartCurrentGameLevel();
}

// Leaves isPlayingAgain alone, so a reload after this shows the home screen. Forgetting the pen
// templates sets it apart from ReloadGame, which keeps them for the new match.
void UIManager::ResetMatch() {
  Round = 0;
  PlayerScores.assign(2, 0);
  highScore = 0;
  GameManager::MatchPenTemplates.clear();
}

void UIManager::PlayAgain() {
  // Tells the next load that this is another round of the same match, so Start goes directly to
  // RoundStart.
  isMatchRestart = false;
  isPlayingAgain = true;
  if (GameManager::instance) gameType = GameManager::instance->gameType;
  ReloadScene();
}

void UIManager::ReloadGame() {
  // Read before the reload, which destroys the table that holds the type.
  const GameType tableType = GameManager::instance ? GameManager::instance->gameType : gameType;
  if (!isMatchEnded)
    if (auto* events = Events()) events->OnMatchRestart(tableType);
  isMatchRestart = true;
  Round = 0;
  PlayerScores.assign(2, 0);
  highScore = 0;
  gameType = tableType;
  isPlayingAgain = true;
  // Lets pen 0 open the new match, whoever won the last round.
  isPlayer1Winner = false;
  ReloadScene();
}

void UIManager::GoBackToLobby() {
  // The statics outlive the scene, so they are reset before leaving; otherwise the next visit
  // would continue the old count.
  ResetMatch();
  if (auto* hub = HubGameManager::Instance) hub->CloseGame();
}

void UIManager::GoToHome() {
  ResetMatch();
  ReloadScene();
}

void UIManager::MainManue() {
  if (auto* popup = SettingsPopup::Instance) popup->Hide();
  // Leaving from the home screen needs no question, since no match would be lost. During a match
  // the player is asked first, and without a dialog the game goes home directly.
  if (isInHomeScreen) {
    if (auto* hub = HubGameManager::Instance) hub->CloseGame();
    return;
  }
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog) {
    GoToHome();
    return;
  }
  engine::Ref<UIManager> self(this);
  dialog->ShowConfirmationPanel(
      ConfirmationPanel::DEFAULT_QUIT_MESSAGE,
      [self] {
        if (self) self->GoToHome();
      },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void UIManager::ShowSettingsPanel() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(isInHomeScreen ? SettingsGroupID::GAMELOBBY : SettingsGroupID::GAME_NO_RULE);
}

// ---- Home screen, level-up banner and the back key

void UIManager::HomeScreenAcivity(bool active) {
  SetShown(Home, active);
  SetShown(FrontUI, active);
  isInHomeScreen = active;
  if (!active) {
    // These sequences loop without end, so they are stopped before the screen is destroyed.
    for (auto* list : {&ButtonTopPenSequences, &ButtonBottomPenSequences})
      for (auto& s : *list) s.Kill();
    if (Home) engine::Destroy(*Home);
    if (FrontUI) engine::Destroy(*FrontUI);
    return;
  }
  const size_t pairs = std::min(ButtonTopPens.size(), ButtonBottomPens.size());
  ButtonTopPenSequences.resize(pairs);
  ButtonBottomPenSequences.resize(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    // A pair already moving is skipped. Starting it again would take a displaced position for its
    // resting place, and the pens would drift.
    if (ButtonTopPenSequences[i].IsActive() || !ButtonTopPens[i] || !ButtonBottomPens[i]) continue;
    // Above and below each button, a pen bobs up and down, the two in opposite phase.
    for (auto [pen, sequence, sign] : {std::tuple{ButtonTopPens[i].get(), &ButtonTopPenSequences[i], 1.0f},
                                       std::tuple{ButtonBottomPens[i].get(), &ButtonBottomPenSequences[i], -1.0f}}) {
      auto& t = pen->transform();
      // The resting place is read before the offset is applied. With y at 100, the top pen starts
      // at 104, passes 100, reaches 96 and returns to 104, so the three-second loop repeats
      // without a jump. The bottom pen mirrors this from 96.
      const engine::Vector3 p = t.localPosition();
      t.SetLocalPosition({p.x, p.y + 4 * sign, 0});
      *sequence = engine::Sequence::Create();
      sequence->Append(engine::tween::LocalMoveY(t, p.y, 1))
          .Append(engine::tween::LocalMoveY(t, p.y - 4 * sign, 1))
          .Append(engine::tween::LocalMoveY(t, p.y + 4 * sign, 1))
          .SetLoops(-1);
    }
  }
}

void UIManager::OnPenProgressBarFilledUp() {
  if (!LevelUpImage || !LevelUpBG) return;
  LevelUpBG->SetActive(true);
  LevelUpImage->gameObject().SetActive(true);
  auto& t = LevelUpImage->transform();
  // The previous showing ended at scale 0, so the size is set anew. The banner then takes 0.3 +
  // 1.3 + 0.3 = 1.9 seconds.
  t.SetLocalScale({0.2f, 0.2f, 1});
  engine::Ref<UIManager> self(this);
  levelUp_.Kill();
  levelUp_ = engine::Sequence::Create();
  levelUp_.Append(engine::tween::Scale(t, 1, 0.3f).SetEase(engine::Ease::OutBack))
      .AppendInterval(1.3f)
      .Append(engine::tween::Scale(t, 0, 0.3f).SetEase(engine::Ease::InBack))
      .SetTarget(*this)
      .OnComplete([self] {
        if (!self) return;
        SetShown(self->LevelUpBG, false);
        if (self->LevelUpImage) self->LevelUpImage->gameObject().SetActive(false);
      });
}

void UIManager::RegisterBackButtonEvent(std::function<void()> action) {
  if (action) BackButtonEventChain.push_back(std::move(action));
}

void UIManager::RemoveLastEvent() {
  if (!BackButtonEventChain.empty()) BackButtonEventChain.pop_back();
}

void UIManager::ExecuteBackButtonEvent() {
  if (BackButtonEventChain.empty()) return;
  // The newest action is copied and stays on the stack; whoever registered it takes it off with
  // RemoveLastEvent. The copy lets the action do so while it is still running.
  auto action = BackButtonEventChain.back();
  action();
}

void UIManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) ExecuteBackButtonEvent();
}

}  // namespace PenFight
