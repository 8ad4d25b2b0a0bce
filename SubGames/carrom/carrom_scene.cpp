/*
 * Assembles the whole carrom scene: the table and its playing screen, the entry screen with its
 * two mode buttons, the corner buttons, the results and the live banner. BuildCarromScene makes
 * the table first, because FrontUIManager needs its board and gameplay object, and then fills that
 * manager with the widgets it controls. Separate canvases with rising order decide what covers
 * what.
 */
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
#include "ui_kit/board_game/scene/board_game_scene.h"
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
constexpr float kHeroSize = 500;

// NONE falls through to the white picture, as it does in Pawn::ConvertTo.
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
  auto& hero = Ui::Fill("Board", parent);
  auto& shadow = hero.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.45f);
  shadow.distance = {0, -10};
  Ui::Picture(hero, "Carrom/board.svg");
  // Scales the board, border included, to the width of the picture. A board 11.8 units across
  // gives 500 / 11.8, about 42.4 canvas units per world unit, and the men and striker use the same
  // factor, so their proportions match the real table.
  const float unit = kHeroSize / (2 * (table.fieldHalfWidth + table.borderWidth));
  const float man = table.pawnDiameter * unit;
  auto& men = Ui::Fill("Men", hero);
  int id = 0;
  for (const StartSpot& spot : StartLayout(table.pawnDiameter)) {
    auto& rt = Ui::Rect("Man" + std::to_string(id++), men, {0.5f, 0.5f}, spot.position * unit, {man, man});
    Ui::Picture(rt, PawnPicture(spot.type));
  }
  const float striker = table.strikerDiameter * unit;
  // The baseline is stored as a distance from the centre, so the minus sign puts the striker on
  // the near side, at the bottom.
  Ui::Picture(Ui::Rect("Striker", men, {0.5f, 0.5f}, {0, -table.baselineY * unit}, {striker, striker}),
              "Carrom/striker.svg");
}

// The panel becomes m_FrontUiHolder, which lets the front manager show or hide the entire entry
// screen through one object. The picture size passed here must remain the constant BuildHero
// scales by, or the men would no longer fit the board.
void BuildEntryScreen(RectTransform& screen, FrontUIManager& front) {
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.name = "FrontUi", .title = "CARROM", .subtitle = "Pocket all your men and cover the red",
               .pictureSize = kHeroSize});
  front.m_FrontUiHolder = home.panel;
  // Over the table the playing screen shows below it.
  QuorUI::BuildDeepBlueBoardGameBackground(home.panel->transform()).transform().SetAsFirstSibling();
  BuildHero(*home.picture);
  front.m_AIBtn = home.vsComputer;
  front.m_PvPBtn = home.twoPlayers;
}

// Back and settings stay over the playing screen too: back asks before leaving a match.
void BuildCornerButtons(RectTransform& screen, FrontUIManager& front) {
  // The corners are a sibling of the entry panel, so hiding that panel leaves them in place. They
  // are built after it and therefore lie on top. At 310 of 360 units from the centre, a button 64
  // wide keeps 18 units to the screen's edge.
  auto& corners = Ui::Fill("Corners", screen);
  front.m_BackBtn = &Ui::SoundPictureButton(corners, "BackButton", Ui::Icons::Back, {-310, 590}, {64, 64});
  front.m_SettingsBtn = &Ui::SoundPictureButton(corners, "SettingsButton", Ui::Icons::SettingsButton, {310, 590}, {64, 64});
}

}  // namespace

void BuildCarromScene(engine::Scene&) {
  auto& root = GameObject::Create("Carrom");
  const GameView view = BuildGameView(root);

  // Order 20 puts the entry screen and corner buttons above the playing canvas at 5.
  auto& canvas = Ui::RootCanvas("CarromCanvas", 20);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  auto& front = GameObject::Create("FrontUIManager", &root.transform()).AddComponent<FrontUIManager>();
  front.m_BoardManager = view.board;
  front.m_GamePlay = view.m_GamePlay;
  BuildEntryScreen(screen, front);
  BuildCornerButtons(screen, front);

  if (view.ui) {
    // The callback is stored in another component, so it holds a checked reference: if the front
    // manager is destroyed first, a restart request does nothing instead of reaching a dead
    // object.
    engine::Ref<FrontUIManager> self(front);
    view.ui->m_OnRestartGame = [self] {
      if (self) self->OnRestartGame();
    };
  }

  // At 30 the results cover the table, the entry screen and the corner buttons alike.
  auto& results = Ui::RootCanvas("CarromResultCanvas", 30);
  QuorUI::BuildBoardGameGameOver(Ui::Fill("Screen", results.transform()));
  LiveTV::UI::BuildLiveBanner();
}

}  // namespace CARROM
