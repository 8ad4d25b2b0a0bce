/*
 * Builds the object trees of the tile puzzle and of its level editor in code, and wires them to
 * the components that run them. Both builders get their board from the same helper, which loads
 * the icons and levels and supplies the tile template. The game builder then fills in the board's
 * labels, parents, particles and hand, while the editor builder hands the board to the editor and
 * the tester and switches it off. Buttons hold no logic of their own: their listeners find the
 * target when tapped, test that it exists and call one method on it.
 */
#include "SubGames/puzzles/tile_matching/tile_matching_scene.h"

#include "SubGames/puzzles/tile_matching/board_controller.h"
#include "SubGames/puzzles/tile_matching/level_editor.h"
#include "SubGames/puzzles/tile_matching/stackora_sound_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_node.h"
#include "hub/game_management/game_manager.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Stackora {

using engine::AudioClip;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

namespace {

const Color kTileFace = Color::Hex("#FBF6EA");

// A tile: a cream rounded face with a darker rim, the icon on it, and the palette counter.
engine::Template<> TileTemplate() {
  // The body runs once for each tile made from the template, so each tile gets its own face, icon,
  // counter and button under the parent passed in.
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Tile", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto& face = Ui::Panel(rt, kTileFace, 14);
    face.SetSprite(engine::Sprite::RoundedRectangle(14, Color::white(), Color::Hex("#B9A27C"), 4));
    auto& icon = Ui::Panel(Ui::Fill("Icon", rt, 9), Color::white());
    icon.preserveAspect = true;
    // The icon, the counter's disc and its text take no raycasts, which leaves the face as the one
    // part that can be tapped. Tile::TileActivation relies on this when it blocks a tile by
    // changing the face alone.
    icon.raycastTarget = false;
    auto& countRt = Ui::Rect("Count", rt, {1, 1}, {-6, -6}, {40, 40});
    Ui::Panel(countRt, Palette::Negative(), 20).raycastTarget = false;
    auto& count = Ui::Label(Ui::Fill("Text", countRt), "0", 24, Color::white(), engine::TextAnchor::MiddleCenter, true);
    count.raycastTarget = false;
    auto& tile = rt.gameObject().AddComponent<Tile>();
    tile.m_BackgroundImage = &face;
    tile.m_TileIcon = &icon;
    tile.m_NumberText = &count;
    // The counter starts hidden, so a tile whose count is never set doesn't show the placeholder
    // 0. SetTile shows it for palette entries, and SetCnt shows it for a count other than 0.
    countRt.gameObject().SetActive(false);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The listener keeps a Ref and tests it, rather than holding a plain reference to the tile.
    engine::Ref<Tile> self(tile);
    button.onClick.AddListener([self] {
      if (self) self->OnTap();
    });
    return rt.gameObject();
  });
}

// Makes a short tone that runs from one frequency to the other. The second envelope time follows
// the length, so a note of 0.06 seconds gets 0.036.
std::shared_ptr<const AudioClip> Note(AudioClip::Wave wave, float from, float to, float seconds) {
  AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = 0.55f;
  t.envelope = {0.003f, seconds * 0.6f};
  return AudioClip::Synthesize(t);
}

// Puts each clip on a child object with its own source, so the tap and match sounds don't share
// one clip slot.
engine::AudioSource& Source(engine::GameObject& owner, const std::string& name, std::shared_ptr<const AudioClip> clip) {
  auto& source = engine::GameObject::Create(name, &owner.transform()).AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  return source;
}

// Sets only what both scenes need. The parents, label, particles and hand belong to the game's
// layout, so BuildTileMatchingScene sets them afterwards and the editor scene leaves them unset.
BoardController& Board(engine::GameObject& managers) {
  auto& board = managers.AddComponent<BoardController>();
  board.TileIcons = LoadTileIcons();
  board.Levels = LoadAuthoredLevels();
  board.m_TileTemplate = TileTemplate();
  return board;
}

}  // namespace

// The position in the list decides which type shows which picture: Tile::SetTile takes entry type
// - 1, so type 1 is the gem and type 9 the apple when all 20 load. A picture that fails to load is
// left out and the later ones move up a place, so inserting or reordering names changes how
// existing levels look.
std::vector<std::shared_ptr<engine::Sprite>> LoadTileIcons() {
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  for (const char* name : {"gem", "drop", "leaf", "sun", "bolt", "clover", "crown", "key"})
    if (auto p = engine::LoadPicture(std::string("Puzzles/TileMatching/") + name + ".svg")) icons.push_back(p);
  for (const char* name : {"apple", "banana", "cherry", "lemon", "strawberry", "star", "heart", "moon", "clock", "fish",
                           "flower", "cupcake"})
    if (auto p = engine::LoadPicture(std::string("Puzzles/Riddles/") + name + ".svg")) icons.push_back(p);
  return icons;
}

std::vector<Level> LoadAuthoredLevels() {
  const auto text = engine::Resources::LoadText(kLevelsPath);
  std::string error;
  auto levels = text ? ParseLevels(*text, &error) : std::vector<Level>{};
  // ParseLevels isn't called when there is no text, so the reason has to be set here for the log
  // line below.
  if (!text) error = std::string("missing ") + kLevelsPath;
  if (!error.empty()) engine::Log::Error("Tile puzzle levels not loaded: " + error);
  return levels;
}

void BuildTileMatchingScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("TileMatchingCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Color::Hex("#123B5E"));
  auto& managers = engine::GameObject::Create("TileManagers", &screen);
  // The board is made before the layout because the steps below store their labels and parents in
  // it.
  auto& board = Board(managers);

  auto& header = Ui::Rect("Header", screen, {0.5f, 1}, {0, -70}, {720, 140});
  // The header buttons look the board up at the moment of the tap, so they hold no pointer to it
  // and do nothing when there is none.
  Ui::SoundPictureButton(header, "Back", Ui::Icons::Back, {-255, 0}, {84, 84}).onClick.AddListener([] {
    if (auto* b = BoardController::Instance) b->BackToLobby();
  });
  board.m_LevelText = &Ui::Label(Ui::Rect("Level", header, {0.5f, 0.5f}, {0, 0}, {320, 100}), "", 48, Palette::Accent(),
                                 engine::TextAnchor::MiddleCenter, true);
  Ui::SoundPictureButton(header, "Settings", Ui::Icons::SettingsButton, {255, 0}, {84, 84}).onClick.AddListener([] {
    if (auto* b = BoardController::Instance) b->ShowSettings();
  });

  auto& area = Ui::Rect("BoardArea", screen, {0.5f, 0.5f}, {0, 90}, {700, 820});
  Ui::Panel(area, Color(0, 0, 0, 0.18f), 30).raycastTarget = false;
  // The board's tiles go under this inner rectangle and not under the panel itself, which keeps
  // them clear of the panel's rounded edge. The tray below is built the same way.
  board.m_TileParentTransform = &Ui::Fill("Tiles", area, 20);

  auto& trayFrame = Ui::Rect("TrayFrame", screen, {0.5f, 0.5f}, {0, -440}, {700, 116});
  Ui::Panel(trayFrame, Color::Hex("#5A3A22"), 22).raycastTarget = false;
  Ui::Panel(Ui::Fill("Inside", trayFrame, 8), Color::Hex("#2D1C10"), 16).raycastTarget = false;
  board.BottomTileParentTransform = &Ui::Fill("Tray", trayFrame, 12);

  auto& burst = Ui::Rect("MatchBurst", screen, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& particles = burst.gameObject().AddComponent<QuorKit::UI::UiParticles>();
  particles.palette = {Palette::Accent(), Color::white(), Color::Hex("#7FE7D6")};
  particles.burstCount = 24;
  particles.speed = {200, 420};
  particles.spread = 180;
  particles.lifetime = {0.5f, 0.9f};
  // The burst is drawn over the play area and must not catch taps meant for the tiles.
  particles.raycastTarget = false;
  board.m_TileMatchedParticle = &particles;

  auto& hand = Ui::Panel(Ui::Rect("Hand", screen, {0.5f, 0.5f}, {0, 0}, {90, 90}), Color::white());
  hand.SetSprite(engine::LoadPicture("Puzzles/TileMatching/hand.svg"));
  // The hand points at tiles, so a tap on it has to reach the tile underneath. It stays hidden
  // until it is needed.
  hand.raycastTarget = false;
  hand.gameObject().SetActive(false);
  board.m_HandImageTransform = engine::AsRect(&hand.transform());

  auto& sounds = managers.AddComponent<SoundManager>();
  // A tap is one short falling tone, 880 to 660 in 0.06 seconds. A match plays two notes one after
  // the other, 660 and then 990, for 0.08 + 0.14 = 0.22 seconds, which sets it apart from a tap.
  sounds.m_AudioSourceTap = &Source(managers, "TapSound", Note(AudioClip::Wave::Triangle, 880, 660, 0.06f));
  sounds.m_AudioSourceMatchedTile = &Source(
      managers, "MatchSound",
      AudioClip::Sequence(std::vector<std::shared_ptr<const AudioClip>>{Note(AudioClip::Wave::Sine, 660, 0, 0.08f),
                                                                        Note(AudioClip::Wave::Sine, 990, 0, 0.14f)},
                          "matched"));

  // Development builds reach the level editor, the game's second scene.
  if (engine::Build::IsDevelopment())
    Ui::SoundTextButton(header, "Editor", "EDITOR", {255, -95}, {150, 44}, Palette::Window(), 22).onClick.AddListener([] {
      if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->LoadGameScene(1);
    });
}

namespace {

// Places a number field with its caption. The point given is the centre of the field, and the
// caption sits 46 units above it: a field at {0, 60} has its caption at {0, 106}. The field takes
// at most six characters.
engine::InputField& Input(RectTransform& parent, const std::string& name, const std::string& caption, Vector2 at) {
  Ui::Label(Ui::Rect(name + "Caption", parent, {0.5f, 0.5f}, at + Vector2{0, 46}, {200, 36}), caption, 24,
            Palette::MutedText());
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {180, 64});
  Ui::Panel(rt, Color::Hex("#0E1A3D"), 14);
  auto& field = rt.gameObject().AddComponent<engine::InputField>();
  field.textComponent = &Ui::Label(Ui::Fill("Text", rt, 6), "", 32);
  field.characterLimit = 6;
  return field;
}

// Builds a choice with a button on each side that steps it back or forward by one. The label shows
// a dash until the choice is given something to show.
OptionChoice& Choice(RectTransform& parent, const std::string& name, Vector2 at) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {300, 70});
  Ui::Panel(rt, Palette::Window(), 16);
  auto& choice = rt.gameObject().AddComponent<OptionChoice>();
  choice.label = &Ui::Label(Ui::Rect("Label", rt, {0.5f, 0.5f}, {0, 0}, {180, 60}), "-", 28);
  engine::Ref<OptionChoice> ref(choice);
  Ui::SoundPictureButton(rt, "Previous", "UI/previous.svg", {-115, 0}, {60, 60}).onClick.AddListener([ref] {
    if (ref) ref->Step(-1);
  });
  Ui::SoundPictureButton(rt, "Next", "UI/next.svg", {115, 0}, {60, 60}).onClick.AddListener([ref] {
    if (ref) ref->Step(1);
  });
  return choice;
}

}  // namespace

void BuildLevelEditorScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("LevelEditorCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());
  auto& managers = engine::GameObject::Create("EditorManagers", &screen);
  // The board gets an object of its own so that it can be switched off at the end without
  // switching off the editor and the tester, which sit on the parent.
  auto& boardObject = engine::GameObject::Create("Board", &managers.transform());
  auto& board = Board(boardObject);
  auto& editor = managers.AddComponent<LevelEditor>();
  editor.m_Board = &board;
  editor.m_TileTemplate = TileTemplate();
  engine::Ref<LevelEditor> ed(editor);

  auto& top = Ui::Rect("Top", screen, {0.5f, 1}, {0, -60}, {720, 120});
  Ui::SoundPictureButton(top, "Back", Ui::Icons::Back, {-270, 0}, {84, 84}).onClick.AddListener([] {
    // Scene 0 is the puzzle itself, the counterpart of the EDITOR button there, which loads scene
    // 1.
    if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->LoadGameScene(0);
  });
  editor.m_LevelDropdown = &Choice(top, "LevelChoice", {-20, 0});
  Ui::SoundTextButton(top, "Edit", "EDIT", {250, 0}, {150, 70}, Palette::Positive()).onClick.AddListener([ed] {
    if (ed) ed->EditLevel();
  });
  auto& bar = Ui::Rect("Bar", screen, {0.5f, 1}, {0, -160}, {720, 80});
  editor.m_LayerDropdown = &Choice(bar, "LayerChoice", {-180, 0});
  Ui::SoundTextButton(bar, "Options", "SIZE", {60, 0}, {130, 64}, Palette::Window()).onClick.AddListener([ed] {
    // One button opens and closes the panel: it asks for the opposite of the present state, and a
    // panel that isn't set counts as closed.
    if (ed) ed->OptionPanel(!(ed->m_OptionPanel && ed->m_OptionPanel->activeSelf()));
  });
  Ui::SoundTextButton(bar, "Preview", "VIEW", {200, 0}, {130, 64}, Palette::Window()).onClick.AddListener([ed] {
    // Works as a switch too, but without a viewer there is no state to reverse, so the tap does
    // nothing.
    if (ed && ed->m_LevelViewerTransform) ed->LevelVisibility(!ed->m_LevelViewerTransform->gameObject().activeSelf());
  });
  // The chosen icon, shown beside the layer choice; it takes no taps.
  auto& selected = editor.m_TileTemplate.Instantiate(&bar.transform());
  selected.SetName("Selected");
  engine::AsRect(&selected.transform())->SetAnchoredPosition({310, 0});
  editor.m_SelectedTile = selected.GetComponent<Tile>();
  editor.m_SelectedTile->m_BackgroundImage->raycastTarget = false;
  // Turning off the raycasts above isn't enough by itself, because a later TileActivation(true) on
  // this tile would turn them on again. With the button disabled as well, the tile stays a mere
  // display.
  selected.GetComponent<engine::Button>()->SetEnabled(false);
  auto& middle = Ui::Rect("Grid", screen, {0.5f, 0.5f}, {0, 160}, {700, 700});
  Ui::Panel(middle, Color(0, 0, 0, 0.2f), 20).raycastTarget = false;
  editor.m_MiddlePanelTransform = &Ui::Fill("Cells", middle);
  auto& palette = Ui::Rect("Palette", screen, {0.5f, 0.5f}, {0, -330}, {700, 200});
  auto& grid = palette.gameObject().AddComponent<engine::GridLayoutGroup>();
  // Nine columns of 76 take 684 of the palette's 700 units, before any spacing. A tenth column
  // would not fit at this cell size.
  grid.cellSize = {76, 76};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 9;
  editor.m_IconHolderTransform = &palette;
  auto& footer = Ui::Rect("Footer", screen, {0.5f, 0}, {0, 150}, {720, 120});
  editor.m_InputNewLevelIndex = &Input(footer, "LevelIndex", "Save as level", {-160, 0});
  Ui::SoundTextButton(footer, "Save", "SAVE", {60, 0}, {150, 70}, Palette::Positive()).onClick.AddListener([ed] {
    if (ed) ed->SaveLevel();
  });
  editor.m_MessageText = &Ui::Label(Ui::Rect("Message", screen, {0.5f, 0}, {0, 60}, {700, 50}), "", 26, Palette::Accent());

  auto& options = Ui::Rect("OptionPanel", screen, {0.5f, 0.5f}, {0, 160}, {640, 360});
  Ui::Panel(options, Palette::Window(), 24);
  // The three fields are 180 wide and their centres are 200 apart, which leaves a gap of 20
  // between neighbours.
  editor.m_InputLayer = &Input(options, "Layers", "Layers", {-200, 60});
  editor.m_InputRow = &Input(options, "Rows", "Rows", {0, 60});
  editor.m_InputColumn = &Input(options, "Columns", "Columns", {200, 60});
  Ui::SoundTextButton(options, "Apply", "APPLY", {-110, -100}, {180, 70}, Palette::Positive()).onClick.AddListener([ed] {
    if (ed) ed->SaveOptions();
  });
  Ui::SoundTextButton(options, "Close", "CLOSE", {110, -100}, {180, 70}, Palette::Negative()).onClick.AddListener([ed] {
    if (ed) ed->OptionPanel(false);
  });
  editor.m_OptionPanel = &options.gameObject();
  // The panel lies over the grid, so it starts closed. The SIZE button reads this state to decide
  // whether its first tap opens it.
  options.gameObject().SetActive(false);

  // The preview has the same place and size as the grid, so it covers the grid while it is shown
  // and has to start hidden.
  auto& viewer = Ui::Rect("Preview", screen, {0.5f, 0.5f}, {0, 160}, {700, 700});
  editor.m_LevelViewerTransform = &viewer;
  viewer.gameObject().SetActive(false);

  auto& tester = managers.AddComponent<LevelTester>();
  tester.m_Board = &board;
  // The tester shares the editor's level choice, so both work on the level picked in the top bar.
  tester.m_LevelDropdown = editor.m_LevelDropdown;
  // An inactive board makes Tile::OnTap send taps to the level editor. If it stayed active, a tap
  // on a palette tile or a cell would be played as a move on the board.
  boardObject.SetActive(false);
}

}  // namespace Stackora
