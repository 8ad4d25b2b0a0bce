#include "SubGames/carrom/carrom_scene.h"

#include <string>

#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_front_ui_manager.h"
#include "SubGames/carrom/carrom_game_view.h"
#include "SubGames/carrom/carrom_table.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "SubGames/carrom/core/carrom_rules.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace CARROM {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;

namespace {

// The entry screen's board picture, canvas units across.
constexpr float kHeroSize = 540;

const char* PawnPicture(PawnType type) {
  switch (type) {
    case PawnType::RED: return "Carrom/pawn_red.svg";
    case PawnType::BLACK: return "Carrom/pawn_black.svg";
    default: return "Carrom/pawn_white.svg";
  }
}

// The board as a match begins: the nineteen men in their rosette and the striker on the near
// baseline, drawn from the same table geometry the physics uses.
void BuildHero(RectTransform& parent) {
  const TableGeometry table = TableGeometry::Load();
  auto& hero = Ui::Rect("Board", parent, {0.5f, 0.5f}, {0, 40}, {kHeroSize, kHeroSize});
  auto& shadow = hero.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.45f);
  shadow.distance = {0, -10};
  Ui::Picture(hero, "Carrom/board.svg");
  const float unit = kHeroSize / (2 * (table.fieldHalfWidth + table.borderWidth));
  const float man = table.pawnDiameter * unit;
  auto& men = Ui::Fill("Men", hero);
  int id = 0;
  for (const StartSpot& spot : StartLayout(table.pawnDiameter)) {
    auto& rt = Ui::Rect("Man" + std::to_string(id++), men, {0.5f, 0.5f}, spot.position * unit, {man, man});
    Ui::Picture(rt, PawnPicture(spot.type));
  }
  const float striker = table.strikerDiameter * unit;
  Ui::Picture(Ui::Rect("Striker", men, {0.5f, 0.5f}, {0, -table.baselineY * unit}, {striker, striker}),
              "Carrom/striker.svg");
}

engine::Button& ModeButton(RectTransform& parent, const std::string& name, const std::string& label, float y,
                           Color fill) {
  auto& button = Ui::SoundTextButton(parent, name, label, {0, y}, {440, 104}, fill, 36);
  auto& shadow = button.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.35f);
  shadow.distance = {0, -6};
  return button;
}

void BuildEntryScreen(RectTransform& screen, FrontUIManager& front) {
  auto& holder = Ui::Fill("FrontUi", screen);
  front.m_FrontUiHolder = &holder.gameObject();
  auto& background = QuorUI::BuildBoardGameBackground(holder);
  background.isRandomListColor = true;
  background.m_bgColors = {{Color::Hex("#2B4C9B"), Color::Hex("#0B1633")}};
  auto& title = Ui::Label(Ui::Rect("Title", holder, {0.5f, 0.5f}, {0, 470}, {640, 110}), "CARROM", 84,
                          Palette::Accent(), TextAnchor::MiddleCenter, true);
  auto& titleShadow = title.gameObject().AddComponent<engine::Shadow>();
  titleShadow.distance = {0, -5};
  Ui::Label(Ui::Rect("Subtitle", holder, {0.5f, 0.5f}, {0, 395}, {640, 50}), "Pocket all your men and cover the red",
            28, Palette::MutedText());
  BuildHero(holder);
  front.m_AIBtn = &ModeButton(holder, "VsComputer", "VS COMPUTER", -345, Palette::Positive());
  front.m_PvPBtn = &ModeButton(holder, "TwoPlayers", "TWO PLAYERS", -470, Palette::Neutral());
}

// Back and settings stay over the playing screen too: back asks before leaving a match.
void BuildCornerButtons(RectTransform& screen, FrontUIManager& front) {
  auto& corners = Ui::Fill("Corners", screen);
  front.m_BackBtn = &Ui::SoundPictureButton(corners, "BackButton", Ui::Icons::Back, {-310, 590}, {64, 64});
  front.m_SettingsBtn = &Ui::SoundPictureButton(corners, "SettingsButton", Ui::Icons::SettingsButton, {310, 590}, {64, 64});
}

}  // namespace

void BuildCarromScene(engine::Scene&) {
  auto& root = GameObject::Create("Carrom");
  const GameView view = BuildGameView(root);

  auto& canvas = Ui::RootCanvas("CarromCanvas", 20);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  auto& front = GameObject::Create("FrontUIManager", &root.transform()).AddComponent<FrontUIManager>();
  front.m_BoardManager = view.board;
  front.m_GamePlay = view.m_GamePlay;
  BuildEntryScreen(screen, front);
  BuildCornerButtons(screen, front);

  if (view.ui) {
    engine::Ref<FrontUIManager> self(front);
    view.ui->m_OnRestartGame = [self] {
      if (self) self->OnRestartGame();
    };
  }

  auto& results = Ui::RootCanvas("CarromResultCanvas", 30);
  QuorUI::BuildBoardGameGameOver(Ui::Fill("Screen", results.transform()));
  LiveTV::UI::BuildLiveBanner();
}

}  // namespace CARROM
