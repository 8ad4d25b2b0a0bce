/*
 * Runs the live TV screens: the list of lives, the create window and the in-game banner. The
 * manager holds the running lives and the configs, and the list compares its tiles with those
 * lives about once a second. Watching and creating follow the same path: the manager is told
 * first, then the game is opened, then the windows close. In the game, the banner shows a varying
 * audience and raises an event once leaving is confirmed. Indices of lives and cards refer to the
 * configs' LiveDataObjects.
 */
#include "lobby/live_tv/live_tv_screens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "hub/analytics/game_analytics.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace LiveTV::UI {

using QuorKit::Analytics::GameAnalytics;
using QuorKit::GameManagementSystem::GameManager;

// The caller keeps both floats between calls; once counter passes CountDuration, a new wait is
// drawn and a new number shown. An integer Range excludes its upper bound, so change is 1 or 2 and
// the sign is a coin toss: a base of 10 shows 8, 9, 11 or 12. The base itself is not changed, so
// the numbers do not drift.
void AudienceJitter::Step(float& counter, float& CountDuration, int viewerCount, const std::function<void(int)>& show) {
  counter += engine::Time::deltaTime;
  // A new tile starts with both values at 0, so its first frame with any elapsed time already
  // passes this test.
  if (counter <= CountDuration) return;
  CountDuration = engine::Random::Range(1.0f, 10.0f);
  const int change = engine::Random::Range(1, 3);
  const int shown = engine::Random::Range(0, 2) == 1 ? viewerCount + change : viewerCount - change;
  // A base of 1 less 2 would be -1 and is shown as 0.
  show(std::max(0, shown));
  counter = 0;
}

// ---- tile ----

void GameShowVisual::ViewsUI(int views) {
  if (m_ViewersCount) m_ViewersCount->SetText(std::to_string(views));
}

// A null picture is ignored, so the art already on the tile stays.
void GameShowVisual::GameShowArt(const Picture& art) {
  if (m_GameArt && art) m_GameArt->SetSprite(art);
}

// Binds the tile to a live; a null live leaves texts and button untouched. With two or more
// profiles the title names the first two, otherwise it is the game's name and the portraits keep
// their default picture.
void GameShowVisual::SetUp(LivePtr live, const Picture& art, std::function<void(LivePtr)> watch) {
  Lives = std::move(live);
  GameShowArt(art);
  if (!Lives) return;
  viewerCount = Lives->ActiveViwersCount;
  ViewsUI(viewerCount);
  if (m_GameTitle) m_GameTitle->SetText(Lives->Profiles.size() > 1
                                            ? Lives->Profiles[0].ProfileName + "  vs  " + Lives->Profiles[1].ProfileName
                                            : Lives->GameName);
  if (Lives->Profiles.size() > 1) {
    if (m_ProfileImage1 && Lives->Profiles[0].ProfilePic) m_ProfileImage1->SetSprite(Lives->Profiles[0].ProfilePic);
    if (m_ProfileImage2 && Lives->Profiles[1].ProfilePic) m_ProfileImage2->SetSprite(Lives->Profiles[1].ProfilePic);
  }
  if (!m_WatchLiveButton) return;
  // Cleared first, so that a second SetUp on the same tile does not make one press watch two
  // lives.
  m_WatchLiveButton->onClick.RemoveAllListeners();
  // The listener keeps its own share of the live, so it does not depend on the tile's field.
  LivePtr shown = Lives;
  m_WatchLiveButton->onClick.AddListener([watch = std::move(watch), shown] {
    if (watch) watch(shown);
    GameAnalytics::LogEvent("LiveTV", "WatchLive_" + shown->GameName, 1);
  });
}

void GameShowVisual::Update() {
  AudienceJitter::Step(counter, CountDuration, viewerCount, [this](int v) { ViewsUI(v); });
}

// ---- list ----

void GameShowPanel::Show() {
  if (m_Parent) m_Parent->SetActive(true);
}

void GameShowPanel::Hide() {
  if (m_Parent) m_Parent->SetActive(false);
}

bool GameShowPanel::IsShown() const { return m_Parent && m_Parent->activeSelf(); }

// The live is pushed before the game is opened, because a game asks the manager for its live when
// its screen starts. An index outside the configs opens no game. The list closes in every case,
// even for a null live.
void GameShowPanel::OnClickLives(LivePtr live) {
  auto* manager = LiveTVManager::Instance;
  if (live && manager) {
    manager->PushLive(live);
    const auto* configs = manager->LiveTVConfig();
    const int index = live->IndexInCofigsLiveDataObjects;
    if (configs && index >= 0 && index < static_cast<int>(configs->LiveDataObjects.size()) && GameManager::Instance)
      GameManager::Instance->OpenGame(configs->LiveDataObjects[index]->game);
  }
  Hide();
}

// The counter starts at 55555, so the first frame that finds a manager refreshes at once, and
// later ones wait a second. Without a manager the counter is not reset. Refresh uses the manager
// unchecked and relies on the test here.
void GameShowPanel::Update() {
  counter += engine::Time::deltaTime;
  if (counter < 1 || !LiveTVManager::Instance) return;
  counter = 0;
  Refresh();
}

// Matches tiles to lives by pointer. With tiles for A and B and the lives B and C, A is removed, B
// stays as it is with its listener and counter, and C is added at the end.
void GameShowPanel::Refresh() {
  if (!m_ContentParent) return;
  const auto& lives = LiveTVManager::Instance->Lives;
  std::vector<Lives*> shown;
  // Collected first and removed after the loop, since detaching a child inside it would shift the
  // indices of those that follow.
  std::vector<engine::GameObject*> gone;
  for (int i = 0; i < m_ContentParent->childCount(); ++i) {
    auto& child = m_ContentParent->GetChild(i)->gameObject();
    auto* tile = child.GetComponent<GameShowVisual>();
    if (!tile) continue;
    if (std::find(lives.begin(), lives.end(), tile->Lives) == lives.end())
      gone.push_back(&child);
    else
      shown.push_back(tile->Lives.get());
  }
  // Taken out of the content at once, so the layout never places a tile that is going.
  for (auto* child : gone) {
    child->transform().SetParent(nullptr, false);
    engine::Destroy(*child);
  }
  const auto* configs = LiveTVManager::Instance->LiveTVConfig();
  for (const auto& live : lives) {
    if (std::find(shown.begin(), shown.end(), live.get()) != shown.end() || !m_GameShowVisual) continue;
    auto* tile = m_GameShowVisual.Instantiate(m_ContentParent.get()).GetComponent<GameShowVisual>();
    if (!tile) continue;
    // Stays null when the live's index is outside the configs; the tile then has no game picture.
    Picture art;
    const int index = live->IndexInCofigsLiveDataObjects;
    if (configs && index >= 0 && index < static_cast<int>(configs->LiveDataObjects.size()))
      art = configs->LiveDataObjects[index]->GameShowArt;
    engine::Ref<GameShowPanel> self(*this);
    tile->SetUp(live, art, [self](LivePtr l) {
      if (self) self->OnClickLives(std::move(l));
    });
  }
  if (m_EmptyNote) m_EmptyNote->SetActive(lives.empty());
}

// ---- create panel ----

void GameCreatePanel::Start() { Hide(); }

// Rebuilds the cards on each opening, so they match the current configs and no earlier choice
// carries over; -1 means nothing is chosen.
void GameCreatePanel::Show() {
  SelectedGameIndex = -1;
  if (m_ContentParent) {
    // Detached before they go, so the new buttons are the only children at once.
    while (m_ContentParent->childCount() > 0) {
      // Takes the first child each time; detaching it lowers the count, which is what ends the
      // loop.
      auto& child = m_ContentParent->GetChild(0)->gameObject();
      child.transform().SetParent(nullptr, false);
      engine::Destroy(child);
    }
    const auto* configs = LiveTVManager::Instance ? LiveTVManager::Instance->LiveTVConfig() : nullptr;
    if (configs) {
      engine::Ref<GameCreatePanel> self(*this);
      for (size_t i = 0; i < configs->LiveDataObjects.size(); ++i) {
        const auto& data = configs->LiveDataObjects[i];
        if (!data || !data->CreateGameButton) continue;
        auto& go = data->CreateGameButton.Instantiate(m_ContentParent.get());
        auto* button = go.GetComponentInChildren<engine::Button>(true);
        if (!button) continue;
        // The position in the configs, not among the cards: the two differ once an earlier entry
        // has been skipped.
        const int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
          if (self) self->Select(index);
        });
      }
    }
  }
  if (m_Parent) m_Parent->SetActive(true);
}

namespace {
constexpr const char* kSelectAGame = "Please select a valid game to create!!!";
}  // namespace

void GameCreatePanel::Select(int index) {
  SelectedGameIndex = index;
  // A game is chosen now: the notice asking for one is answered.
  auto* toast = QuorKit::Utility::ToastNotification::Instance;
  // The text is compared so that a notice posted by another screen is left alone.
  if (toast && toast->showing() && toast->m_Text && toast->m_Text->text() == kSelectAGame) toast->Hide();
  const auto* configs = LiveTVManager::Instance ? LiveTVManager::Instance->LiveTVConfig() : nullptr;
  // Marks are found by position, which works only if each config entry has a card. If Show skipped
  // one, the counts differ and the marks stay as they are, while the choice still holds.
  if (!configs || !m_ContentParent ||
      m_ContentParent->childCount() != static_cast<int>(configs->LiveDataObjects.size()))
    return;
  for (int i = 0; i < m_ContentParent->childCount(); ++i) {
    auto* child = m_ContentParent->GetChild(i);
    if (child->childCount() == 0) continue;
    // The mark is the last child, as BuildCreateButton arranges. With index 1 of two cards, the
    // first mark goes off and the second on.
    child->GetChild(child->childCount() - 1)->gameObject().SetActive(i == index);
  }
}

void GameCreatePanel::Hide() {
  if (m_Parent) m_Parent->SetActive(false);
}

bool GameCreatePanel::IsShown() const { return m_Parent && m_Parent->activeSelf(); }

// Without a valid choice, such as the -1 set by Show, it posts the notice and leaves the window
// open. Otherwise the live is created before the game opens, so it exists when the game's screen
// asks for one.
void GameCreatePanel::OnClickCreateGame() {
  auto* manager = LiveTVManager::Instance;
  const auto* configs = manager ? manager->LiveTVConfig() : nullptr;
  if (!configs || SelectedGameIndex < 0 || SelectedGameIndex >= static_cast<int>(configs->LiveDataObjects.size()) ||
      !configs->LiveDataObjects[SelectedGameIndex]) {
    // The notice is the create panel's: it ends when the panel closes.
    if (m_Parent) QuorKit::Utility::ToastNotification::Post(*m_Parent, kSelectAGame, true, 5);
    else QuorKit::Utility::ToastNotification::Post(kSelectAGame, true, 5);
    return;
  }
  const auto& data = *configs->LiveDataObjects[SelectedGameIndex];
  manager->CreateNewLiveByPlayer(data);
  if (GameManager::Instance) GameManager::Instance->OpenGame(data.game);
  if (manager->m_GameShowPanel) manager->m_GameShowPanel->Hide();
  Hide();
  GameAnalytics::LogEvent("LiveTV", "GameCreate_" + data.GameName, 1);
}

// ---- banner ----

void LiveBannerUI::ViewsUI(int views) {
  if (m_ViewCouter) m_ViewCouter->SetText(std::to_string(views));
}

void LiveBannerUI::Show() {
  if (m_Perent) m_Perent->SetActive(true);
}

void LiveBannerUI::Hide() {
  if (m_Perent) m_Perent->SetActive(false);
}

// Checks the whole hierarchy, unlike the panels, because the banner can be built under a parent
// that is itself switched off.
bool LiveBannerUI::IsShown() const { return m_Perent && m_Perent->activeInHierarchy(); }

void LiveBannerUI::Start() {
  // Gives 500 to 1900, far above the later waits of 1 to 10, which lets Update recognise this
  // first wait.
  CountDuration = 100.0f * engine::Random::Range(5, 20);
  ViewsUI(0);
  engine::Ref<LiveBannerUI> self(*this);
  if (m_BackBtn) {
    m_BackBtn->onClick.AddListener([self] {
      if (!self || !ConfirmationPanel::instance) return;
      // The inner callback checks self again, as the banner may be gone by the time the dialog is
      // answered.
      ConfirmationPanel::instance->ShowConfirmationPanel(
          ConfirmationPanel::DEFAULT_QUIT_MESSAGE, [self] { if (self) self->OnConfirmedBack(); }, nullptr, "YES",
          "NO", "CONFIRM");
    });
  }
  if (m_SettingsBtn) {
    m_SettingsBtn->onClick.AddListener([] {
      if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::NULL_);
    });
  }
}

void LiveBannerUI::Update() {
  // The first wait is drawn long and cut short at normal speed, so a fast-forwarded live shows
  // no audience until it runs at normal speed.
  if (CountDuration >= 500 && engine::Time::timeScale == 1) CountDuration = static_cast<float>(engine::Random::Range(5, 20));
  // The shortened wait of 5 to 19 is below 500, so the cut happens once. Time already counted is
  // kept: with counter at 30, a number is shown right away.
  AudienceJitter::Step(counter, CountDuration, viewerCount, [this](int v) { ViewsUI(v); });
}

// Does nothing if the live has ended while the dialog was open.
void LiveBannerUI::OnConfirmedBack() {
  auto* manager = LiveTVManager::Instance;
  if (!manager || !manager->IsInGame()) return;
  auto live = manager->CurrentLive();
  // Read before the event is raised, because a subscriber may end the live through the manager.
  const bool createdByPlayer = live && live->IsCreatedByPlayer;
  OnBackClickObservers.Raise();
  if (createdByPlayer && GameManager::Instance) GameManager::Instance->GoToLobby(GameManager::Instance->MainLobby());
  // Leaving is under way, so a further press must not open the dialog again.
  if (m_BackBtn) m_BackBtn->onClick.RemoveAllListeners();
}

}  // namespace LiveTV::UI
