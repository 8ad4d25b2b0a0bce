// The game's own lobby screen: the board to play on, then the players and the bet, the quit
// question, and the back, settings and quit buttons in its corners.
#include <string>

#include "SubGames/property_trading/lobby_manager.h"
#include "SubGames/property_trading/property_widgets.h"
#include "engine/core/engine.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PropertyTrading {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;
using namespace Widgets;

namespace {

// A choice of seats: a light tile whose colour marks the choice, with the pawns it plays with.
engine::UIImage& SeatsButton(RectTransform& window, const std::string& name, int seats, float x, engine::Ref<LobbyManager> lobby) {
  // The two tiles are centred at -108 and 108; at 196 wide they leave 20 between them.
  auto& rt = Ui::Rect(name, window, {0.5f, 0.5f}, {x, 96}, {196, 130});
  auto& face = Ui::Panel(rt, Color::white(), 22);
  auto& button = rt.gameObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener([lobby, seats] {
    if (lobby) lobby->SelectPlayer(seats);
  });
  // One colour for each pawn, three in all, so seats must not go above 3 or the loop would read
  // past the end.
  const Color colours[] = {Color::Hex("#E53935"), Color::Hex("#1E88E5"), Color::Hex("#43A047")};
  for (int k = 0; k < seats; ++k) {
    // Centres the row whatever its length: two pawns stand at -21 and 21, three at -42, 0 and 42.
    const float px = (static_cast<float>(k) - static_cast<float>(seats - 1) / 2) * 42;
    Ui::Picture(Ui::Rect("Pawn" + std::to_string(k), rt, {0.5f, 0.5f}, {px, 24}, {40, 48}), Art("pawn")).SetColor(colours[k]);
  }
  Words("Label", rt, {0, -38}, {180, 36}, std::to_string(seats) + " PLAYERS", 24, kInk, true, 14);
  return face;
}

void BuildPlayerPanel(RectTransform& root, LobbyManager& lobby) {
  // The modal comes in parts: its root and canvas group go to the lobby manager for showing and
  // fading, while the contents are placed in its window.
  const Modal m = MakeModal(root, "PlayerSelection", {0, 0}, {540, 640}, true);
  lobby.m_PlayerSelectionPanelObj = m.root;
  lobby.m_PlayerSelectionCanvasGroup = m.group;
  auto& w = *m.window;
  engine::Ref<LobbyManager> self(&lobby);
  // This title and the 200 below are starting texts; the manager keeps both so it can write the
  // chosen board and bet over them.
  lobby.m_SelectedBoardText = &Words("Board", w, {0, 262}, {420, 60}, "Big Board", 42, Palette::Accent(), true, 20);
  Ui::SoundPictureButton(w, "CloseButton", Ui::Icons::Close, {232, 280}, {64, 64}).onClick.AddListener([self] {
    if (self) self->ClosePlayerSelectionPanel();
  });
  Words("PlayersLabel", w, {0, 190}, {420, 40}, "PLAYERS", 26, Palette::MutedText(), true, 14);
  // What is kept is each tile's background picture, not its button, since the choice is shown by
  // colour. The click itself is already wired inside SeatsButton.
  lobby.m_TwoPlayerButtonImage = &SeatsButton(w, "TwoPlayers", 2, -108, self);
  lobby.m_ThreePlayerButtonImage = &SeatsButton(w, "ThreePlayers", 3, 108, self);

  Words("BetLabel", w, {0, -8}, {420, 40}, "BET", 26, Palette::MutedText(), true, 14);
  // The well ends at 110 either side and the bet buttons, 76 wide at 168, begin at 130, so 20
  // stays free on both sides.
  auto& bet = Ui::Rect("Bet", w, {0.5f, 0.5f}, {0, -76}, {220, 76});
  Ui::Panel(bet, Color(0, 0, 0, 0.3f), 20).raycastTarget = false;
  Ui::Picture(Ui::Rect("Coin", bet, {0.5f, 0.5f}, {-66, 0}, {48, 48}), Ui::Icons::Coin);
  lobby.m_BetText = &Words("Amount", bet, {24, 0}, {130, 60}, "200", 38, Palette::Text(), true, 18);
  // Both bet buttons share one handler method and differ only in the flag, false for less and true
  // for more. They are also kept as fields, so the manager can reach them after the build.
  lobby.m_MinusButton = &Action(w, "MinusButton", "-", {-168, -76}, {76, 76}, Palette::Negative(), 44, [self] {
    if (self) self->ChangeBet(false);
  });
  lobby.m_PlusButton = &Action(w, "PlusButton", "+", {168, -76}, {76, 76}, Palette::Positive(), 44, [self] {
    if (self) self->ChangeBet(true);
  });
  lobby.m_gameStartButton = &QuorUI::BoardGameMenuButton(w, "StartButton", "START", {0, -228}, Palette::Positive(), {360, 96}, 40);
  lobby.m_gameStartButton->onClick.AddListener([self] {
    if (self) self->TryToStartGame();
  });
}

void BuildQuitPanel(RectTransform& root, LobbyManager& lobby) {
  // Same division as in the player panel: root and group to the manager, contents into the window.
  const Modal m = MakeModal(root, "QuitPanel", {0, 0}, {520, 320}, true);
  lobby.m_GameQuitPanelObj = m.root;
  lobby.m_QuitPanelCanvasGroup = m.group;
  auto& w = *m.window;
  engine::Ref<LobbyManager> self(&lobby);
  Words("Question", w, {0, 60}, {440, 110}, "Do you want to quit Quor Games?", 32, Palette::Text(), true, 18);
  Action(w, "YesButton", "YES", {-110, -90}, {190, 80}, Palette::Negative(), 32, [self] {
    if (self) self->QuitGame();
  });
  // NO calls the same toggle as the quit button in the corner, so one method both opens and closes
  // the question.
  Action(w, "NoButton", "NO", {110, -90}, {190, 80}, Palette::Neutral(), 32, [self] {
    if (self) self->ToggleQuitPanel();
  });
}

}  // namespace

// The lobby fills `root`, the lobby manager's own rectangle.
void BuildLobby(RectTransform& root, LobbyManager& lobby) {
  // The group sits on the lobby's own rectangle, so it covers everything built below, including
  // the two panels.
  lobby.m_LobbyCanvasGroup = &root.gameObject().AddComponent<engine::CanvasGroup>();
  QuorUI::BuildDeepBlueBoardGameBackground(root);
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      root, {.title = "PROPERTY TRADING",
             .subtitle = "Buy cities, build hotels and trade your way to the top",
             .picture = Art("lobby_hero"),
             .firstName = "MiniBoard",
             .firstLabel = "MINI BOARD",
             .secondName = "BigBoard",
             .secondLabel = "BIG BOARD"});
  engine::Ref<LobbyManager> self(&lobby);
  // The shared home screen names its buttons for other games; here both choose a board, and the
  // flag passed to SelectBoard is all that tells them apart.
  home.vsComputer->onClick.AddListener([self] {
    if (self) self->SelectBoard(true);
  });
  home.twoPlayers->onClick.AddListener([self] {
    if (self) self->SelectBoard(false);
  });

  // The strip hangs from the middle of the top edge, 60 down, so the buttons keep their distance
  // from the top at any screen height.
  auto& corners = Ui::Rect("Corners", root, {0.5f, 1}, {0, -60}, {720, 90});
  Ui::SoundPictureButton(corners, "BackButton", Ui::Icons::Back, {-310, 0}, {64, 64}).onClick.AddListener([self] {
    if (self) self->BackToMainLobby();
  });
  Ui::SoundPictureButton(corners, "QuitButton", Art("quit"), {226, 0}, {64, 64}).onClick.AddListener([self] {
    if (self) self->ToggleQuitPanel();
  });
  Ui::SoundPictureButton(corners, "SettingsButton", Ui::Icons::SettingsButton, {310, 0}, {64, 64}).onClick.AddListener([self] {
    if (self) self->ShowSetting();
  });

  // Built last so that both panels lie over the home screen and the corner buttons.
  BuildPlayerPanel(root, lobby);
  BuildQuitPanel(root, lobby);
}

}  // namespace PropertyTrading
