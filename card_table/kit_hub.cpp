/*
 * Connects the card kit to the hub by filling KitHub's static hooks with functions that forward to
 * its analytics and game manager. Game tests the hooks it uses before calling them, so the kit can
 * also run without UseHub.
 */
#include "card_table/kit_hub.h"

#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_management/game_manager.h"

namespace MORVIK_KIT {

void KitHub::UseHub() {
  using QuorKit::Analytics::SystemAnalyticsHandler;
  using Hub = QuorKit::GameManagementSystem::GameManager;
  OnGameStarted = [] { SystemAnalyticsHandler::OnGameStarted(SystemAnalyticsHandler::GameModes::GMODE_1P, -1); };
  OnGameComplete = [](int pos) { SystemAnalyticsHandler::OnGameComplete(pos, SystemAnalyticsHandler::GameModes::GMODE_1P, -1); };
  OnLeadComplete = [] { SystemAnalyticsHandler::OnLeadComplete(); };
  LogEvents = [](const std::string& counter, int count, const std::string& prefix, const std::string& randomId,
                 const std::string& gameId) {
    QuorKit::Analytics::GameAnalytics::LogEvents(true, counter.c_str(), count, prefix, "", "", randomId, gameId);
  };
  CloseGame = [] {
    // The manager is looked up at each call and not captured, so UseHub may run before it exists.
    if (Hub::Instance) Hub::Instance->CloseGame();
  };
  RestartCurrentGameLevel = [] {
    if (Hub::Instance) Hub::Instance->RestartCurrentGameLevel();
  };
  CurrentGame = []() -> std::pair<std::string, std::string> {
    // With no current game, both the prefix and the id are empty strings.
    if (!Hub::Instance || !Hub::Instance->CurrentGame) return {};
    return {Hub::Instance->CurrentGame->m_AnalyticsPrefix, Hub::Instance->CurrentGame->m_Id};
  };
}

}  // namespace MORVIK_KIT
