/*
 * Runs a card match deal after deal and keeps it in a file from which it can be resumed.
 * GameManager::Start readies the deck and the seats and passes them to GameController::Init, which
 * takes up the saved record or a fresh one, picks the starting seat and begins a deal. The deal
 * reports back through callbacks: its progress is saved, its result joins the list of finished
 * deals, and its completion leads to another deal or the end of the match. These steps share
 * mGameData, which must be set before a deal starts. CoinSystem works apart from them, keeping a
 * coin total in the preferences.
 */
#include "card_table/match_controller.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "card_table/kit_hub.h"
#include "card_table/saved_match.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"

namespace MORVIK_KIT {

using engine::DataFolder;
using engine::Log;
using engine::Ref;

// ---- GameController

void GameController::Awake() {
  // onCurrentGameDismissed invokes this by name after a delay, so the two strings must match.
  RegisterInvokable("ReInitializeGame", [this] { ReInitializeGame(); });
}

bool GameController::SaveNameAllowed() const { return m_saveFilename != kReservedName; }

void GameController::Init(std::vector<Ref<Player>> seats, Deck& theDeck) {
  SessionDataLocation = (DataFolder::RootPath() / FileName()).string();
  if (!SaveNameAllowed()) {
    Log::Error(std::string("The save name \"") + kReservedName + "\" belongs to another game; this match is not saved");
    shouldSaveGameData = false;
  }
  deck = &theDeck;
  players = std::move(seats);
  if (gameDataController) {
    gameDataController->Init();
    mGameData = gameDataController->mGameData();
  }
  if (!mGameData) {
    Log::Error("The card game has no saved-match record");
    return;
  }
  // Loading needs the fresh record made above: LoadGameData calls its MakeEmpty to get another of
  // the same class.
  if (shouldSaveGameData && resumeGame && LoadGameData()) {
    Log::Info("RESUME >>>>>");
    Ref<GameController> self(this);
    PromptPreviousGameDataLoaded([self](bool resume) {
      if (!self) return;
      if (resume) {
        Log::Info("Resuming previous game");
      } else {
        // A refusal also drops the loaded record, so the starting seat is counted from no finished
        // deals.
        self->RemoveSavedGameData();
        self->mGameData = self->gameDataController->PrepareData();
      }
      self->AfterDecision();
    });
    // The callback above goes on to AfterDecision; falling through would start a second deal.
    return;
  }
  AfterDecision();
}

void GameController::AfterDecision() {
  // The number of finished deals decides the starting seat: 5 deals with 4 seats give 5 % 4 = 1.
  // An empty seat list counts as one seat, which keeps the divisor from being zero.
  const int seats = players.empty() ? 1 : static_cast<int>(players.size());
  gameStarterIndex = static_cast<int>(mGameData->AllGameData() ? mGameData->AllGameData()->size() : 0) % seats;
  OnGameControllerInitialized();
  if (KitHub::OnGameStarted) KitHub::OnGameStarted();
}

void GameController::OnGameControllerInitialized() {
  deck->ShuffleCards();
  StartDeal();
}

void GameController::StartDeal() {
  if (!m_Game) {
    Log::Error("The card game has no deal");
    return;
  }
  Ref<GameController> self(this);
  m_Game->Init(
      players, deck->Cards(), gameStarterIndex, mGameData,
      [self](const RoundDataList* completed, RoundDataRef current) {
        if (self) self->SetGameStateData(completed, std::move(current));
      },
      [self](GameDataRef result) {
        if (self) self->SaveGameData(std::move(result));
      },
      [self] {
        if (self) self->OnCurrentGameCompleted();
      },
      [self] {
        if (self) self->onCurrentGameDismissed();
      },
      [self](int seat) {
        if (self) self->OnCurrentGameSkipped(seat);
      });
}

// Replaces the in-progress part of the record with the deal's present state and saves it. If
// either argument is null the record is written as it stands. The completed list must not be the
// record's own PreviousRoundData, which is emptied before the copy.
void GameController::SetGameStateData(const RoundDataList* completed, RoundDataRef current) {
  if (!resumeGame || !shouldSaveGameData) return;
  if (completed && current) {
    mGameData->PreviousRoundData().clear();
    mGameData->NonPlayedCards().Clear();
    mGameData->AllPlayerCallsInLastGame().Clear();
    mGameData->PreviousRoundData() = *completed;
    mGameData->CurrentRoundData() = std::move(current);
    for (const auto& p : players) {
      if (p->GetCards() && !p->GetCards()->empty()) mGameData->NonPlayedCards().Set(p->indexInPlayerPool, p->GetCards());
      if (auto* caller = dynamic_cast<IPlayerCall*>(p.get()))
        mGameData->AllPlayerCallsInLastGame().Set(p->indexInPlayerPool, caller->GetCall());
      else
        Log::Error("Seat " + std::to_string(p->indexInPlayerPool) + " makes no calls");
    }
    SetExtraData();
  }
  SaveGamedatas();
}

// The result is kept in memory even when saving is off. The in-progress part is cleared before the
// write, so the file counts this deal as finished and holds no tricks of it.
void GameController::SaveGameData(GameDataRef result) {
  if (!mGameData->AllGameData()) mGameData->AllGameData() = std::make_shared<GameDataList>();
  mGameData->AllGameData()->push_back(std::move(result));
  ClearGameStateData();
  if (shouldSaveGameData) SaveGamedatas();
}

void GameController::ClearGameStateData() {
  mGameData->NonPlayedCards().Clear();
  mGameData->AllPlayerCallsInLastGame().Clear();
  mGameData->PreviousRoundData().clear();
  mGameData->CurrentRoundData() = std::make_shared<RoundData>();
}

void GameController::OnCurrentGameCompleted() {
  if (ProceedToNextGame())
    ReInitializeGame();
  else
    FinishMatch();
}

// Passes the start to the next seat, wrapping from 3 to 0 with 4 seats. There must be at least one
// player, as the count is the divisor.
void GameController::ReInitializeGame() {
  gameStarterIndex = (gameStarterIndex + 1) % static_cast<int>(players.size());
  deck->ShuffleCards();
  StartDeal();
}

void GameController::FinishMatch() {
  FinalScoreCalculation();
  Log::Info("Match Ended");
  RemoveSavedGameData();
}

void GameController::onCurrentGameDismissed() {
  if (m_Game && m_Game->m_Round) m_Game->m_Round->ResetRound();
  const int n = static_cast<int>(players.size());
  // Steps back one seat because ReInitializeGame will step forward again, so the dismissed deal is
  // replayed with the same starter. With 4 seats and starter 0, this gives (0 - 1 + 4) % 4 = 3,
  // and then (3 + 1) % 4 = 0. Adding n keeps the left side from going negative.
  gameStarterIndex = (gameStarterIndex - 1 + n) % n;
  ClearGameStateData();
  if (shouldSaveGameData) SaveGamedatas();
  for (const auto& p : players)
    if (p && p->cardPool) p->cardPool->StartRoutine(p->cardPool->ResetAnimations(nullptr));
  Ref<GameController> self(this);
  PromptGameDismissal([self] {
    if (self) self->Invoke("ReInitializeGame", 1);
  });
}

// A negative seat leaves the starter alone. A ReInitializeGame that follows still moves on by one,
// so seat 2 of 4 makes seat 3 the starter.
void GameController::OnCurrentGameSkipped(int seat) {
  if (seat >= 0) gameStarterIndex = seat;
}

// Does not look at shouldSaveGameData; the callers here test it first.
bool GameController::SaveGamedatas() {
  if (!SaveNameAllowed()) return false;
  std::string error;
  auto bytes = WriteSavedMatch(*mGameData, &error);
  if (!bytes) {
    Log::Error("The saved match could not be made: " + error);
    return false;
  }
  if (!DataFolder::WriteBytes(FileName(), *bytes)) {
    Log::Error("The saved match could not be written to " + SessionDataLocation);
    return false;
  }
  Log::Info("Gamedata Saved");
  return true;
}

// Renames the file so that the next save does not overwrite it; an older .bad file is replaced. If
// the rename fails the file is deleted instead, so that the next start does not stumble over it
// again.
void GameController::PutAside(const std::string& reason) {
  Log::Error("The saved match " + SessionDataLocation + " cannot be read (" + reason + "); it is kept as " + FileName() +
             ".bad and a fresh match starts");
  auto from = DataFolder::PathOf(FileName());
  auto to = DataFolder::PathOf(FileName() + ".bad");
  std::error_code ec;
  if (from && to) std::filesystem::rename(*from, *to, ec);
  if (ec) {
    Log::Error("It could not be moved aside: " + ec.message());
    DataFolder::Delete(FileName());
  }
}

// Reads into a separate record and takes it over only once all of it was read, so after a failure
// mGameData is still the fresh record from Init.
bool GameController::LoadGameData() {
  Log::Info("Trying to read previously saved game data");
  if (!SaveNameAllowed() || !DataFolder::Exists(FileName())) {
    Log::Info("No previously saved game data found. It will be a fresh start");
    return false;
  }
  std::error_code ec;
  auto path = DataFolder::PathOf(FileName());
  // The size is checked before the content is loaded into memory; a file of exactly kMaxFileBytes
  // still passes.
  const auto size = path ? std::filesystem::file_size(*path, ec) : 0;
  if (ec || size > kMaxFileBytes) {
    PutAside(ec ? ec.message() : "it is larger than a saved match can be");
    return false;
  }
  auto bytes = DataFolder::ReadBytes(FileName());
  if (!bytes) {
    PutAside("it could not be read");
    return false;
  }
  auto record = mGameData->MakeEmpty();
  std::string error;
  if (!ReadSavedMatch(*bytes, *record, &error)) {
    PutAside(error);
    return false;
  }
  mGameData = std::move(record);
  Log::Info("Previously saved gamedata found and restored");
  return true;
}

void GameController::RemoveSavedGameData() {
  Log::Info("Trying to delete saved gamedata");
  if (DataFolder::Exists(FileName()) && DataFolder::Delete(FileName())) Log::Info("Data Deleted");
}

// ---- GameManager

void GameManager::Awake() {
  instance = this;
  Log::Info("GameManager has awaken :D");
}

void GameManager::Start() {
  if (m_Deck) m_Deck->Init();
  if (m_PlayerPool) m_PlayerPool->InitAllPlayers();
  // Deck and seats must be initialised by now, since Init can start the first deal before it
  // returns.
  if (m_GameController && m_PlayerPool && m_Deck) m_GameController->Init(m_PlayerPool->GetPlayers(), *m_Deck);
  // Whole seconds since startup and a random number are joined as text, not added: 37.8 seconds
  // and 150 give "37150".
  RandomID = std::to_string(static_cast<long long>(std::floor(engine::Time::realtimeSinceStartup()))) +
             std::to_string(engine::Random::Range(100, 200));
  Log::Info(RandomID + " >>>>");
  if (auto* hub = QuorKit::GameManagementSystem::GameManager::Instance) {
    hub_ = hub;
    Ref<GameManager> self(this);
    subscription_ = hub->OnGameStateChanged.Subscribe(
        [self](QuorKit::GameManagementSystem::GameManager* sender, const QuorKit::GameManagementSystem::GameLifeCycleEventArgs& e) {
          if (self) self->OnGameStateChanged(sender, e);
        });
  }
}

void GameManager::OnDestroy() {
  Log::Info("GameManager Destroy :D");
  if (hub_ && subscription_) hub_->OnGameStateChanged.Unsubscribe(subscription_);
  // A newer manager may have taken over the pointer already, and then it is left alone.
  if (instance == this) instance = nullptr;
}

void GameManager::OnGameStateChanged(QuorKit::GameManagementSystem::GameManager*,
                                     const QuorKit::GameManagementSystem::GameLifeCycleEventArgs& e) {
  using QuorKit::GameManagementSystem::StateChangeCommand;
  Log::Info(std::string("OnGameStateChanged  :   ") + QuorKit::GameManagementSystem::ToString(e.StateChangeCommand));
  if (e.StateChangeCommand == StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE) {
    Log::Info("GAME_SCENE_RELOADED_IMMIDIATE");
    if (m_GameController) {
      // This table plays on while the screen fades out; it must not write the match back.
      m_GameController->shouldSaveGameData = false;
      m_GameController->RemoveSavedGameData();
    }
  } else {
    Log::Info("else  GAME_SCENE_RELOADED_IMMIDIATE");
  }
}

// ---- CoinSystem

void CoinSystem::Awake() {
  // Only a purse already marked to survive scene changes is destroyed here. Its OnDestroy compares
  // instance with itself, so once the pointer is replaced below it no longer clears it.
  if (instance && instance != this && instance->gameObject().scene().persistent()) engine::Destroy(instance->gameObject());
  instance = this;
}

void CoinSystem::Start() {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  if (engine::Preferences::HasKey(coinDataKey)) TotalCoins = engine::Preferences::GetInt(coinDataKey, TotalCoins);
  if (m_CoinText) m_CoinText->SetText(std::to_string(TotalCoins));
}

void CoinSystem::AddCoins() {
  TotalCoins += 2 * m_Cost;
  Store();
}

void CoinSystem::DeductCoins() {
  TotalCoins -= m_Cost;
  // The total is held at 500 or more: with a cost of 200, 600 would fall to 400 and is raised to
  // 500.
  if (TotalCoins <= 500) TotalCoins = 500;
  Store();
}

void CoinSystem::Store() {
  engine::Preferences::SetInt(coinDataKey, TotalCoins);
  if (m_CoinText) m_CoinText->SetText(std::to_string(TotalCoins));
}

}  // namespace MORVIK_KIT
