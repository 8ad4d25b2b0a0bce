/*
 * Opens and closes the search window, passes typed text out as an event and fills a fixed set of
 * tiles with the games handed back. The header bar's width is measured in Awake, and Show and
 * BackButtonClicked animate between that width and zero. Tiles are reused: Grow activates one
 * before scaling it up, and Shrink deactivates it once it has scaled down.
 */
#include "lobby/search_menu.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "lobby/lobby_art.h"

namespace QuorLobbyV2 {

using namespace engine;

void SearchMenu::Awake() {
  // Has to be read before the first close, which leaves the bar at width 0.
  if (m_HeaderBar) barWidth_ = m_HeaderBar->sizeDelta().x;
}

void SearchMenu::Start() {
  if (m_SearchWindow) m_SearchWindow->SetActive(false);
  Ref<SearchMenu> self(this);
  for (auto* button : {m_BackButton.get(), m_backgroundButton.get()})
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->BackButtonClicked();
      });
  if (m_SearchInputField)
    m_SearchInputField->onValueChanged.AddListener([self](const std::string& text) {
      if (self) self->OnSearchInput.Raise(text);
    });
}

void SearchMenu::Show() {
  if (m_SearchWindow) m_SearchWindow->SetActive(true);
  if (m_HeaderBar) {
    // Stops a close that is still running, which would otherwise pull the same width back to 0.
    Tween::KillTarget(*m_HeaderBar);
    m_HeaderBar->SetSizeDelta({0, m_HeaderBar->sizeDelta().y});
    tween::Size(*m_HeaderBar, {barWidth_, m_HeaderBar->sizeDelta().y}, 0.15f);
  }
  if (m_SearchInputField) {
    m_SearchInputField->Select();
    m_SearchInputField->ActivateInputField();
  }
}

void SearchMenu::BackButtonClicked() {
  if (m_SearchInputField) m_SearchInputField->DeactivateInputField();
  if (!m_HeaderBar) {
    if (m_SearchWindow) m_SearchWindow->SetActive(false);
    return;
  }
  // The window stays active until the bar has narrowed, or the animation would not be seen.
  Ref<GameObject> window = m_SearchWindow;
  Tween::KillTarget(*m_HeaderBar);
  tween::Size(*m_HeaderBar, {0, m_HeaderBar->sizeDelta().y}, 0.15f).OnComplete([window] {
    if (window) window->SetActive(false);
  });
}

void SearchMenu::Grow(GameButton& tile) {
  tile.gameObject().SetActive(true);
  Tween::KillTarget(tile.transform());
  tween::Scale(tile.transform(), 1.0f, 0.1f);
}

void SearchMenu::Shrink(GameButton& tile) {
  Tween::KillTarget(tile.transform());
  Ref<GameObject> go(tile.gameObject());
  tween::Scale(tile.transform(), 0.0f, 0.1f).OnComplete([go] {
    if (go) go->SetActive(false);
  });
}

void SearchMenu::ShowResult(const std::vector<GamePtr>& games) {
  if (games.empty()) {
    // The tiles keep their content here; the group's alpha alone hides them.
    if (m_GameResultCanvasGroup) m_GameResultCanvasGroup->alpha = 0;
    if (m_ResultNotFound) m_ResultNotFound->alpha = 1;
    return;
  }
  if (m_GameResultCanvasGroup) m_GameResultCanvasGroup->alpha = 1;
  if (m_ResultNotFound) m_ResultNotFound->alpha = 0;
  for (size_t i = 0; i < GameButtontList.size(); ++i) {
    GameButton* tile = GameButtontList[i].get();
    if (!tile) continue;
    // With 3 games and 5 tiles, tiles 0 to 2 are filled and 3 and 4 shrink; games past the last
    // tile are not shown.
    if (i < games.size() && games[i]) {
      tile->SetDisplayName(games[i]->DisplayName());
      tile->SetId(games[i]->Id());
      PaintIcon(*tile, *games[i]);
      tile->SetStyleColor(games[i]->Style());
      Grow(*tile);
    } else {
      Shrink(*tile);
    }
  }
}

void SearchMenu::HideAllButton() {
  for (auto& tile : GameButtontList)
    if (tile) Shrink(*tile);
  if (m_GameResultCanvasGroup) m_GameResultCanvasGroup->alpha = 0;
  if (m_ResultNotFound) m_ResultNotFound->alpha = 0;
}

}  // namespace QuorLobbyV2
