/*
 * Builds the object tree of the 2048 screen in code and connects its components through their
 * public fields. Sibling order matters: the swipe area comes first, so that the buttons added
 * later lie over it, and the empty slots come before the grid, so that tiles cover them. The
 * game-over panel has a canvas of its own and starts hidden. The components read their references
 * in Start, so the wiring has to be complete by then.
 */
#include "SubGames/puzzles/2048/two048_scene.h"

#include "SubGames/puzzles/2048/g2048_audio_manager.h"
#include "SubGames/puzzles/2048/grid_view.h"
#include "SubGames/puzzles/2048/input_recognition.h"
#include "SubGames/puzzles/2048/two048_ui_manager.h"
#include "engine/ui/notice.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Two048 {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

namespace {

// Over the banner advert's canvas and under the hub's pop-ups, dialogs and toasts.
constexpr int kGameOverOrder = 650;

// With GridView's default margin of 10 on each side this leaves 640, or 160 for each of the four
// cells.
constexpr float kGridSide = 660;
const Color kBoard = Color::Hex("#15224A");
const Color kEmpty = Color::Hex("#2A3A6B");

// The text starts empty; Two048UIManager fills it through RefreshTexts.
engine::Text& ScoreBox(RectTransform& parent, const std::string& name, Vector2 at) {
  auto& box = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {210, 110});
  Ui::Panel(box, Palette::Window(), 18).raycastTarget = false;
  auto& text = Ui::Label(Ui::Fill("Text", box, 6), "", 30, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  text.raycastTarget = false;
  return text;
}

// A cell view: a rounded tile with its value, over nothing (the board shows the empty slots).
engine::Template<> CellTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    // The cast needs a parent with a RectTransform, which the grid has. The sizes here are only
    // initial: GridView sets both the cell and its background to fit the board, for fixed cells
    // and moving boxes alike.
    auto& rt = Ui::Rect("Cell", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& bg = Ui::Panel(Ui::Rect("Bg", rt, {0.5f, 0.5f}, {0, 0}, {140, 140}), kEmpty, 16);
    // Neither the tile nor its text takes the pointer, so a drag that begins on a tile still
    // reaches the swipe area.
    bg.raycastTarget = false;
    auto& text = Ui::Label(Ui::Fill("Value", rt, 8), "", 64, Color::white(), engine::TextAnchor::MiddleCenter, true);
    text.raycastTarget = false;
    auto& box = rt.gameObject().AddComponent<GridBox>();
    box.m_Bg = &bg;
    box.m_GridText = &text;
    box.colorBoxDB = DefaultTileColours();
    return rt.gameObject();
  });
}

}  // namespace

void Build2048Scene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("Two048Canvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());

  // The whole screen below the header takes swipes; buttons above it keep their taps.
  auto& area = Ui::Fill("SwipeArea", screen);
  // Fully transparent, but still a raycast target, which gives the area something for the pointer
  // to hit.
  Ui::Panel(area, Color(0, 0, 0, 0));
  auto& input = area.gameObject().AddComponent<InputRecognition>();

  auto& header = Ui::Rect("Header", screen, {0.5f, 1}, {0, -70}, {720, 140});
  auto& ui = screen.gameObject().AddComponent<Two048UIManager>();
  ui.m_BackBtn = &Ui::SoundPictureButton(header, "Back", Ui::Icons::Back, {-255, 0}, {84, 84});
  Ui::Label(Ui::Rect("Title", header, {0.5f, 0.5f}, {0, 0}, {300, 110}), "2048", 84, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true)
      .raycastTarget = false;
  ui.m_SettingsButton = &Ui::SoundPictureButton(header, "Settings", Ui::Icons::SettingsButton, {255, 0}, {84, 84});

  auto& scores = Ui::Rect("Scores", screen, {0.5f, 1}, {0, -250}, {720, 130});
  ui.m_CurrentScoreText = &ScoreBox(scores, "Score", {-235, 0});
  ui.m_HighScoreText = &ScoreBox(scores, "Highscore", {0, 0});
  ui.m_RestartBtn = &Ui::SoundTextButton(scores, "Restart", "NEW", {235, 0}, {210, 110}, Palette::Positive(), 36);

  auto& board = Ui::Rect("Board", screen, {0.5f, 0.5f}, {0, -110}, {kGridSide, kGridSide});
  // The board lies over the swipe area, so it must let the pointer through.
  Ui::Panel(board, kBoard, 24).raycastTarget = false;
  // The empty slots under the tiles.
  auto& slots = Ui::Fill("Slots", board);
  // Repeats the layout of GridView::MakeGrid: 20 is twice its margin, and the 10 taken off each
  // slot is twice its padding. Slots of 150 at -240, -80, 80 and 240 then match the tiles exactly;
  // a change to either side needs the same change on the other.
  const float cell = (kGridSide - 20) / 4;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      Ui::Panel(Ui::Rect("Slot", slots, {0.5f, 0.5f}, {(c - 1.5f) * cell, (1.5f - r) * cell}, {cell - 10, cell - 10}),
                kEmpty, 16)
          .raycastTarget = false;
  auto& gridRt = Ui::Fill("Grid", board);
  auto& grid = gridRt.gameObject().AddComponent<GridView>();
  // Without the template MakeGrid returns early and the board has no cell views.
  grid.m_GridBoxTemplate = CellTemplate();
  // The grid, the screen manager and the audio share these same two components, so one swipe or
  // merge can reach all its listeners.
  grid.m_InputRecognition = &input;
  ui.m_GridView = &grid;

  auto& hint = Ui::Label(Ui::Rect("Hint", screen, {0.5f, 0.5f}, {0, -490}, {680, 60}),
                         "Swipe or use the arrow keys to join equal tiles", 26, Palette::MutedText());
  hint.raycastTarget = false;

  auto& audio = screen.gameObject().AddComponent<G2048AudioManager>();
  audio.m_AllAudioPack = Synthesized2048Packs();
  audio.m_GridView = &grid;
  audio.m_InputRecog = &input;

  // Game over: a dimmer over everything, the banner advert too, the verdict and the two ways on.
  auto& overCanvas = Ui::RootCanvas("Two048OverCanvas", kGameOverOrder);
  auto& over = Ui::Fill("GameOverPanel", overCanvas.transform());
  Ui::Panel(over, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  auto& window = Ui::Rect("Window", over, {0.5f, 0.5f}, {0, 0}, {560, 420});
  Ui::Panel(window, Palette::Window(), 28);
  window.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 0.5f}, {0, 120}, {500, 90}), "GAME OVER", 64, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("Message", window, {0.5f, 0.5f}, {0, 35}, {500, 60}), "No more moves", 32, Palette::MutedText());
  ui.m_GameOverRestartBtn = &Ui::SoundTextButton(window, "Restart", "PLAY AGAIN", {-125, -110}, {230, 90}, Palette::Positive());
  ui.m_GameOverHomeButton = &Ui::SoundTextButton(window, "Home", "LOBBY", {125, -110}, {230, 90}, Palette::Neutral());
  ui.m_GameOverPanel = &over.gameObject();
  // Hidden until Two048UIManager::OnGameOverUI activates it.
  over.gameObject().SetActive(false);
}

}  // namespace Two048
