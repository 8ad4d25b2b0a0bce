/*
 * Reads the board description and builds the whole game from it in code: camera, cells, card
 * slots, screens and managers. LoadBoard fetches the text and ParseBoard checks it, giving either
 * a full list of cells or an empty list with an error. BuildWorld then makes one PMCell per entry
 * in file order, and this order is what neighbour numbers refer to. BuildScreens creates the
 * interface and ties its buttons to PMUIManager. The references have to be in place before the
 * managers' Start methods run, because those deal cards, map the cells and play the opening.
 */
#include "SubGames/puzzles/polygon_merge/polygon_merge_scene.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_node.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/dialogs/refused_game.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PolygonMarge {

using engine::AudioClip;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

// All or nothing: the first problem drops the cells read so far and returns an empty list with the
// reason. On success error is left untouched, so the caller should pass in an empty string.
std::vector<BoardCell> ParseBoard(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::vector<BoardCell>{};
  };
  // The last argument turns exceptions off; broken text gives a discarded value, which the next
  // test catches.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("cells") || !json["cells"].is_array())
    return fail("not a board");
  if (json["cells"].empty()) return fail("a board with no cells");
  std::vector<BoardCell> cells;
  std::set<std::string> names;
  for (const auto& c : json["cells"]) {
    // The value call gives null when there is no name, and null fails the string test, so a
    // missing name and one of the wrong type are refused alike.
    if (!c.is_object() || !c.value("name", nlohmann::json()).is_string() || !c.contains("position") ||
        !c["position"].is_array() || c["position"].size() != 2 || !c.contains("neighbours") || !c["neighbours"].is_array())
      return fail("cell " + std::to_string(cells.size()) + " needs a name, a position and neighbours");
    BoardCell cell;
    cell.name = c["name"];
    // Names have to be unique because each cell becomes a game object of that name and SearchMatch
    // compares names.
    if (!names.insert(cell.name).second) return fail("two cells are named " + cell.name);
    cell.position = {c["position"][0].get<float>(), c["position"][1].get<float>()};
    for (const auto& n : c["neighbours"]) {
      if (!n.is_number_integer()) return fail(cell.name + " has a neighbour that is not a cell number");
      cell.neighbours.push_back(n);
    }
    cells.push_back(std::move(cell));
  }
  // A second pass is needed because a cell may name a neighbour that comes later in the file.
  for (size_t i = 0; i < cells.size(); ++i)
    for (int n : cells[i].neighbours) {
      // Neighbours are numbers from 0 to the cell count - 1, and a cell may not name itself. With
      // 19 cells, 18 is the highest valid number.
      if (n < 0 || n >= static_cast<int>(cells.size()) || n == static_cast<int>(i))
        return fail(cells[i].name + " names a neighbour that is no other cell");
      const auto& back = cells[n].neighbours;
      // Links must run both ways: if cell 0 lists 3, cell 3 must list 0. Otherwise the group found
      // could depend on the cell where the search began.
      if (std::find(back.begin(), back.end(), static_cast<int>(i)) == back.end())
        return fail(cells[i].name + " and " + cells[n].name + " are not each other's neighbours");
    }
  return cells;
}

std::vector<BoardCell> LoadBoard(std::string* error) {
  const auto text = engine::Resources::LoadText(kBoardPath);
  if (!text) {
    if (error) *error = std::string("missing ") + kBoardPath;
    return {};
  }
  return ParseBoard(*text, error);
}

// Keeps the order of the cells, so the neighbour numbers stay valid as indices into the shape.
BoardShape ShapeOf(const std::vector<BoardCell>& cells) {
  BoardShape shape;
  for (const auto& c : cells) shape.neighbours.push_back(c.neighbours);
  return shape;
}

namespace {

constexpr float kHexRadius = 0.5f;  // centre to corner, in board units

// Corners run counter-clockwise from the top, 60 degrees apart. With radius 0.5 the first is (0,
// 0.5) and the second, at 150 degrees, about (-0.43, 0.25).
std::vector<Vector2> HexPoints(float radius) {
  std::vector<Vector2> points;
  for (int k = 0; k < 6; ++k) {
    const float a = (90.0f + 60.0f * k) * 3.14159265f / 180.0f;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// The function inside runs for each Instantiate and builds a fresh card. It sets only what cards
// have in common; MakeCard adds value, colour and number afterwards.
engine::Template<> CardTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& go = GameObject::Create("Card", parent);
    // Press casts its ray with the mask 1 << kCardLayer, so a card on another layer could not be
    // picked up.
    go.layer = kCardLayer;
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::LoadPicture("Puzzles/PolygonMerge/card.svg"));
    sprite.sortingOrder = 10;
    auto& textGo = GameObject::Create("Number", &go.transform());
    textGo.transform().SetLocalPosition({0, -0.02f, 0});
    auto& text = textGo.AddComponent<engine::TextMesh>();
    text.characterSize = 0.42f;
    text.bold = true;
    text.color = Color::Hex("#1B2240");
    text.sortingOrder = 11;
    auto& collider = go.AddComponent<engine::PolygonCollider2D>();
    collider.points = HexPoints(kHexRadius);
    auto& card = go.AddComponent<PMCard>();
    card.MyRenderer = &sprite;
    card.NumberText = &text;
    // One TextMesh fills both roles: SetText and SetAlpha reach it through NumberText, the sorting
    // order through this field.
    card.TextMeshRenderer = &text;
    card.PolygonCollider = &collider;
    return go;
  });
}

// Makes a short tone that glides from one pitch to the other. The second envelope value follows
// the length: 0.18 s gives 0.108.
std::shared_ptr<const AudioClip> Note(float from, float to, float seconds) {
  AudioClip::Tone t;
  t.wave = AudioClip::Wave::Triangle;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = 0.5f;
  t.envelope = {0.004f, seconds * 0.6f};
  return AudioClip::Synthesize(t);
}

void BuildWorld(PMGameManager& gm, PMInputManager& input, PMUIManager& ui, const std::vector<BoardCell>& cells) {
  auto& camGo = GameObject::Create("PolygonMergeCamera");
  camGo.transform().SetPosition({0, 0, -10});
  auto& camera = camGo.AddComponent<engine::Camera>();
  camera.orthographicSize = 5;
  camera.depth = 1;
  camera.backgroundColor = Color::Hex("#123B5E");
  input.MainCamera = &camera;

  auto& board = GameObject::Create("Board");
  board.transform().SetPosition({0, 1.1f, 0});
  const auto cellSprite = engine::LoadPicture("Puzzles/PolygonMerge/cell.svg");
  for (const auto& c : cells) {
    auto& go = GameObject::Create(c.name, &board.transform());
    go.layer = kCellLayer;
    go.transform().SetLocalPosition({c.position.x, c.position.y, 0});
    // Zero hides the cell until the opening animation scales it up.
    go.transform().SetLocalScale(engine::Vector3::zero());
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(cellSprite);
    sprite.sortingOrder = 1;
    // The hexagon is in the cell's local space, so the area that takes the pointer follows the
    // cell's scale.
    go.AddComponent<engine::PolygonCollider2D>().points = HexPoints(kHexRadius);
    auto& cell = go.AddComponent<PMCell>();
    cell.spriteRenderer = &sprite;
    // Both lists get the cells in file order: the game manager needs that order for its indices,
    // the input manager maps each transform to its cell in Start.
    gm.AllCells.push_back(&cell);
    input.Cells.push_back(&cell);
  }
  // Linked only after all cells exist, since a neighbour number may point ahead.
  for (size_t i = 0; i < cells.size(); ++i)
    for (int n : cells[i].neighbours) gm.AllCells[i]->NearbyCells.push_back(gm.AllCells[n]);

  auto& cards = GameObject::Create("CardParent");
  // This is the height before the opening, which raises the parent to -1.65; slots and cards move
  // along as its children.
  cards.transform().SetPosition({0, -3.2f, 0});
  // The order of these two lines counts: SpawnCard takes child 0 as the current slot and child 1
  // as the next one.
  GameObject::Create("CurrentSlot", &cards.transform()).transform().SetLocalPosition({-0.6f, -0.7f, 0});
  GameObject::Create("NextSlot", &cards.transform()).transform().SetLocalPosition({1.1f, -0.7f, 0});
  gm.CardParent = &cards;
  gm.CardTemplate = CardTemplate();
  gm.CardColors = {Color::Hex("#7FD3FF"), Color::Hex("#8FE89A"), Color::Hex("#FFE27A"),
                   Color::Hex("#FFB36B"), Color::Hex("#FF7A8A"), Color::Hex("#C79BFF")};
  gm.Sprite7 = engine::LoadPicture("Puzzles/PolygonMerge/card7.svg");
  gm.CurrentIncreamentRange = 3;

  auto& effectGo = GameObject::Create("MatchingEffect");
  auto& effect = effectGo.AddComponent<engine::SpriteRenderer>();
  effect.SetSprite(engine::LoadPicture("Puzzles/PolygonMerge/effect.svg"));
  // Between settled cards at 10 and 11 and moving ones at 100 and 101, so the effect covers the
  // merged card but not the cards flying in.
  effect.sortingOrder = 50;
  effect.SetAlpha(0);
  gm.MatchingEffect = &effect;
  gm.Select = Note(660, 880, 0.07f);
  gm.Matched = Note(520, 1040, 0.18f);
  ui.Board = &board;
  ui.CardParent = &cards;
}

void BuildScreens(PMUIManager& ui) {
  auto& canvas = Ui::RootCanvas("PolygonMergeCanvas", 10);
  ui.canvas = &canvas;
  auto& screen = Ui::Fill("Screen", canvas.transform());
  // The button handlers hold this Ref and test it, so a click after the manager is gone does
  // nothing.
  engine::Ref<PMUIManager> ref(ui);

  auto& play = Ui::Fill("GamePlayScreen", screen);
  auto& header = Ui::Rect("Header", play, {0.5f, 1}, {0, -70}, {720, 140});
  Ui::SoundPictureButton(header, "Back", Ui::Icons::Back, {-255, 0}, {84, 84}).onClick.AddListener([ref] {
    if (ref) ref->ShowConfirmationPanel();
  });
  Ui::SoundPictureButton(header, "Settings", Ui::Icons::SettingsButton, {255, 0}, {84, 84}).onClick.AddListener([ref] {
    if (ref) ref->ShowSettings();
  });
  // Starts at -300; the opening slides it to the marker below, at -70.
  auto& scoreBg = Ui::Rect("ScoreBG", play, {0.5f, 1}, {0, -300}, {260, 96});
  // Pictures and labels over the board must not catch the pointer, because PMInputManager ignores
  // a press that lands on the UI.
  Ui::Panel(scoreBg, Palette::Window(), 20).raycastTarget = false;
  Ui::Label(Ui::Rect("Caption", scoreBg, {0.5f, 0.5f}, {0, 24}, {240, 36}), "SCORE", 24, Palette::MutedText()).raycastTarget = false;
  ui.InGameScoreText = &Ui::Label(Ui::Rect("Score", scoreBg, {0.5f, 0.5f}, {0, -14}, {240, 50}), "0", 40, Palette::Accent(),
                                  engine::TextAnchor::MiddleCenter, true);
  ui.InGameScoreText->raycastTarget = false;
  ui.ScoreBG = &scoreBg;
  ui.ScoreBGInGamePos = &Ui::Rect("ScoreBGInGamePos", play, {0.5f, 1}, {0, -70}, {10, 10});
  // Placed by fixed offsets to go with the next card, so if NextSlot or the raised height of its
  // parent changes, this label has to be moved by hand.
  Ui::Label(Ui::Rect("Next", play, {0.5f, 0.5f}, {142, -352}, {160, 36}), "NEXT", 24, Palette::MutedText()).raycastTarget = false;
  ui.GamePlayScreen = &play.gameObject();

  auto& title = Ui::Rect("GameTitle", screen, {0.5f, 0.5f}, {0, 0}, {640, 130});
  // PlayStartingAnimation looks for a UIImage on the title itself, and this panel provides it.
  auto& titleImage = Ui::Panel(title, Color(0, 0, 0, 0));
  titleImage.raycastTarget = false;
  Ui::Label(Ui::Fill("Text", title), "POLYGON MERGE", 68, Palette::Accent(), engine::TextAnchor::MiddleCenter, true)
      .raycastTarget = false;
  ui.GameTitle = &title;

  auto& over = Ui::Rect("GameOverText", screen, {0.5f, 0.5f}, {0, 0}, {640, 120});
  Ui::Label(Ui::Fill("Text", over), "NO MORE SPACE", 60, Color::white(), engine::TextAnchor::MiddleCenter, true);
  ui.GameOverTextParent = &over.gameObject();
  // The same object as GameOverTextParent, so the two calls in OnDead that switch them off act on
  // one object.
  ui.GameOverTextGradient = &over.gameObject();
  over.gameObject().SetActive(false);

  auto& end = Ui::Fill("GameEndScreen", screen);
  Ui::Panel(end, Palette::Backdrop());
  auto& glow = Ui::Rect("Glow", end, {0.5f, 0.5f}, {0, 300}, {420, 420});
  Ui::Panel(glow, Color::white()).SetSprite(engine::LoadPicture("Puzzles/PolygonMerge/glow.svg"));
  ui.GlowEffect = &glow;
  auto& star = Ui::Rect("Star", end, {0.5f, 0.5f}, {0, 300}, {200, 200});
  Ui::Panel(star, Color::white()).SetSprite(engine::LoadPicture("Puzzles/PolygonMerge/star.svg"));
  ui.StarEffect = &star;
  Ui::Label(Ui::Rect("Heading", end, {0.5f, 0.5f}, {0, 80}, {640, 90}), "GAME OVER", 72, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("ScoreCaption", end, {0.5f, 0.5f}, {-150, -30}, {260, 40}), "SCORE", 28, Palette::MutedText());
  ui.EndScreenScoreText = &Ui::Label(Ui::Rect("Score", end, {0.5f, 0.5f}, {-150, -80}, {260, 60}), "0", 52);
  Ui::Label(Ui::Rect("BestCaption", end, {0.5f, 0.5f}, {150, -30}, {260, 40}), "BEST", 28, Palette::MutedText());
  ui.EndScreenHighScoreText = &Ui::Label(Ui::Rect("Best", end, {0.5f, 0.5f}, {150, -80}, {260, 60}), "0", 52);
  auto& retry = Ui::SoundTextButton(end, "Retry", "PLAY AGAIN", {-150, -260}, {260, 96}, Palette::Positive(), 32);
  retry.onClick.AddListener([ref] {
    if (ref) ref->Retry();
  });
  ui.RetryButton = engine::AsRect(&retry.transform());
  auto& home = Ui::SoundTextButton(end, "Home", "LOBBY", {150, -260}, {260, 96}, Palette::Neutral(), 32);
  home.onClick.AddListener([ref] {
    if (ref) ref->GoToLobby();
  });
  ui.HomeButton = engine::AsRect(&home.transform());
  ui.GameEndScreen = &end.gameObject();
  // Hidden until GoToGameEndScreen, which also replaces the zeros in the two score texts.
  end.gameObject().SetActive(false);

  // Left active, so the game opens on this screen until PLAY calls GoToGamePlayScreen.
  auto& homeScreen = Ui::Fill("HomeScreen", screen);
  Ui::Panel(homeScreen, Palette::Backdrop());
  auto& logo = Ui::Rect("Logo", homeScreen, {0.5f, 0.5f}, {0, 220}, {300, 300});
  Ui::Panel(logo, Color::white()).SetSprite(engine::LoadPicture("Puzzles/PolygonMerge/icon.svg"));
  Ui::Label(Ui::Rect("Rule", homeScreen, {0.5f, 0.5f}, {0, -20}, {640, 110}),
            "Place the cards on the board.\nThree alike side by side merge into the next number.", 28, Palette::MutedText());
  Ui::SoundTextButton(homeScreen, "Play", "PLAY", {0, -200}, {300, 110}, Palette::Positive(), 44).onClick.AddListener([ref] {
    if (ref) ref->GoToGamePlayScreen();
  });
  Ui::SoundPictureButton(homeScreen, "Back", Ui::Icons::Back, {0, -340}, {90, 90}).onClick.AddListener([ref] {
    if (ref) ref->ShowConfirmationPanel();
  });
  ui.HomeScreen = &homeScreen.gameObject();

  auto& transition = Ui::Panel(Ui::Fill("Transition", screen), Color::black());
  // Inactive until OnDead needs it; a black image over the whole screen would hide everything
  // else.
  transition.gameObject().SetActive(false);
  ui.TransitionImage = &transition;
}

}  // namespace

void BuildPolygonMergeScene(engine::Scene&) {
  std::string error;
  const auto cells = LoadBoard(&error);
  // After an error the list is empty and the rest is still built, only without cells. The loops
  // accept that, and CheckGameOver does not take an empty board for a full one.
  if (!error.empty()) {
    engine::Log::Error("Polygon merge board not loaded: " + error);
    QuorUI::CloseRefusedGame("Polygon Merge");
  }
  auto& managers = GameObject::Create("PolygonMergeManagers");
  auto& gm = managers.AddComponent<PMGameManager>();
  auto& input = managers.AddComponent<PMInputManager>();
  auto& ui = managers.AddComponent<PMUIManager>();
  BuildWorld(gm, input, ui, cells);
  BuildScreens(ui);
  // Has to come after BuildWorld, which sets ui.Board. The board stays hidden behind the home
  // screen until PLAY switches it on.
  ui.Board->SetActive(false);
  // While this panel is open PMInputManager skips its update, so presses on the settings do not
  // reach the board. Without a popup the field stays empty and the test is passed over.
  if (auto* popup = SettingsPopup::Instance) input.SettingPanel = &popup->gameObject();
}

}  // namespace PolygonMarge
