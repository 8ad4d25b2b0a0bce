/*
 * Builds the whole riddles screen in code and connects it to one PuzzleGameManager, whose fields
 * receive the widgets, templates, sounds and riddles. The manager is added first and filled step
 * by step, while the keypad listeners call back into it through a Ref they test before use. Rows,
 * elements and signs are handed over as templates that build a new object under the given parent.
 * The riddle book is loaded last, so a refused book still leaves a complete screen, only without
 * riddles.
 */
#include "SubGames/puzzles/riddles/riddles_scene.h"

#include "SubGames/puzzles/riddles/puzzle_game_manager.h"
#include "SubGames/puzzles/riddles/riddle_book.h"
#include "engine/ui/notice.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/dialogs/refused_game.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TrickyPuzzle {

using engine::AudioClip;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

namespace {

constexpr float kItem = 92;  // an element or sign in a row

// A row is kItem + 8 = 100 high, which leaves 4 above and below a centred element of 92.
engine::Template<> RowTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Row", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {680, kItem + 8});
    auto& layout = rt.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.spacing = 4;
    return rt.gameObject();
  });
}

// Image and text fill the same square and PuzzleElement keeps a pointer to each, so one template
// serves both a picture and a number.
engine::Template<> ElementTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Element", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {kItem, kItem});
    auto& image = Ui::Panel(Ui::Fill("Image", rt), Color::white());
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& text = Ui::Label(Ui::Fill("Text", rt), "", 48, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
    text.raycastTarget = false;
    auto& view = rt.gameObject().AddComponent<PuzzleElement>();
    view.image = &image;
    view.text = &text;
    return rt.gameObject();
  });
}

// A sign is half as wide as an element, 92 / 2 = 46, but equally high, so both line up in a row.
engine::Template<> SignTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Sign", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {46, kItem});
    auto& text = Ui::Label(Ui::Fill("Text", rt), "", 52, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    text.raycastTarget = false;
    rt.gameObject().AddComponent<ArithmeticElement>().text = &text;
    return rt.gameObject();
  });
}

// Joins the notes into one clip: each tone gets the same wave, length and volume, so three notes
// of 0.12 s last about 0.36 s.
std::shared_ptr<const AudioClip> Chime(std::initializer_list<float> notes, AudioClip::Wave wave, float seconds) {
  std::vector<std::shared_ptr<const AudioClip>> parts;
  for (float f : notes) {
    AudioClip::Tone t;
    t.wave = wave;
    t.frequency = f;
    t.seconds = seconds;
    t.volume = 0.6f;
    // The second time follows the note's length, 0.084 s for a note of 0.12 s, while the first
    // stays fixed.
    t.envelope = {0.005f, seconds * 0.7f};
    parts.push_back(AudioClip::Synthesize(t));
  }
  return AudioClip::Sequence(parts, "riddle");
}

// The mark starts hidden and takes no presses; the caller keeps the returned object to switch it
// on later.
engine::GameObject& Mark(RectTransform& parent, const std::string& name, const char* picture, Vector2 at) {
  auto& image = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, {110, 110}), Color::white());
  image.SetSprite(engine::LoadPicture(picture));
  image.raycastTarget = false;
  image.gameObject().SetActive(false);
  return image.gameObject();
}

void BuildKeypad(RectTransform& screen, PuzzleGameManager& game) {
  auto& pad = Ui::Rect("Keypad", screen, {0.5f, 0.5f}, {0, -360}, {600, 350});
  const char* keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "C"};
  // The listeners outlive this function, so they hold a Ref and do nothing once the manager is
  // gone.
  engine::Ref<PuzzleGameManager> ref(game);
  for (int i = 0; i < 12; ++i) {
    const std::string key = keys[i];
    // Columns sit at x = -220, -70 and 80, rows at y = 129, 43, -43 and -129. Key "5" is i = 4:
    // column 1, row 1, so (-70, 43).
    const Vector2 at = {(i % 3 - 1) * 150.0f - 70, 129.0f - (i / 3) * 86.0f};
    // "-" and "C" are spelled out in the object names, KeyMinus and KeyClear. The tests tap keys
    // by these paths, so a renamed key breaks them.
    auto& button = Ui::SoundTextButton(pad, "Key" + (key == "-" ? std::string("Minus") : key == "C" ? std::string("Clear") : key), key,
                          at, {136, 76}, key == "C" ? Palette::Negative() : Palette::Window(), 40);
    button.onClick.AddListener([ref, key] {
      if (!ref) return;
      if (key == "C")
        ref->InputClear();
      else
        ref->InputKey(key);
    });
  }
  // The height of 334 spans all four rows: the top keys end at 129 + 38 = 167 and the bottom ones
  // at -167. No listener is added here; the button is only handed to the manager.
  game.SubmitAns = &Ui::SoundTextButton(pad, "Submit", "OK", {225, 0}, {136, 334}, Palette::Positive(), 44);
}

}  // namespace

void BuildRiddlesScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("RiddlesCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());
  auto& managers = engine::GameObject::Create("RiddleManagers", &screen);
  auto& game = managers.AddComponent<PuzzleGameManager>();

  auto& header = Ui::Rect("Header", screen, {0.5f, 1}, {0, -70}, {720, 140});
  game.m_BackButton = &Ui::SoundPictureButton(header, "Back", Ui::Icons::Back, {-255, 0}, {84, 84});
  game.LevelText = &Ui::Label(Ui::Rect("Level", header, {0.5f, 0.5f}, {0, 0}, {320, 100}), "", 56, Palette::Accent(),
                              engine::TextAnchor::MiddleCenter, true);
  game.m_SettingButton = &Ui::SoundPictureButton(header, "Settings", Ui::Icons::SettingsButton, {255, 0}, {84, 84});

  auto& card = Ui::Rect("Card", screen, {0.5f, 0.5f}, {0, 270}, {700, 520});
  Ui::Panel(card, Palette::Window(), 28).raycastTarget = false;
  card.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& holder = Ui::Fill("PuzzleHolder", card, 16);
  auto& rows = holder.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  rows.childAlignment = engine::TextAnchor::MiddleCenter;
  rows.spacing = 18;
  game.PuzzleHolder = &holder;
  game.Row = RowTemplate();
  game.PuzzleElem = ElementTemplate();
  game.ArithmeticElem = SignTemplate();

  // The answer: typed on the keyboard or the keypad.
  auto& answer = Ui::Rect("Answer", screen, {0.5f, 0.5f}, {-70, -70}, {460, 100});
  Ui::Panel(answer, Color::Hex("#0E1A3D"), 20);
  answer.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  // The input field shares its object with the panel behind it, while the typed text and the
  // placeholder are separate children, each inset by 10.
  auto& input = answer.gameObject().AddComponent<engine::InputField>();
  input.textComponent = &Ui::Label(Ui::Fill("Text", answer, 10), "", 56, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  auto& placeholder = Ui::Label(Ui::Fill("Placeholder", answer, 10), "Your answer", 36, Palette::MutedText());
  input.placeholder = &placeholder;
  input.characterLimit = 11;
  game.UserInput = &input;
  // Both marks take the same spot, just right of the answer box, which ends at x = -70 + 230 = 160
  // while a mark starts at 170. Shown together they would cover each other.
  game.ResultRight = &Mark(screen, "ResultRight", "Puzzles/Riddles/right.svg", {225, -70});
  game.ResultWrong = &Mark(screen, "ResultWrong", "Puzzles/Riddles/wrong.svg", {225, -70});
  BuildKeypad(screen, game);

  // The win panel with the way to the next riddle.
  auto& win = Ui::Fill("WinEffect", screen);
  // The shade fills the screen, and the window is its child, so switching this one object shows or
  // hides the whole panel.
  Ui::Panel(win, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  auto& window = Ui::Rect("Window", win, {0.5f, 0.5f}, {0, 0}, {560, 420});
  Ui::Panel(window, Palette::Window(), 28);
  window.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& star = Ui::Panel(Ui::Rect("Star", window, {0.5f, 0.5f}, {0, 120}, {130, 130}), Color::white());
  star.SetSprite(engine::LoadPicture("Puzzles/Riddles/star.svg"));
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 0.5f}, {0, 10}, {500, 80}), "Well done!", 56, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  game.NextButton = &Ui::SoundTextButton(window, "Next", "NEXT", {0, -120}, {260, 90}, Palette::Positive(), 38);
  game.m_WinEffect = &win.gameObject();
  win.gameObject().SetActive(false);

  // Three rising notes for a right answer and two falling ones for a wrong answer, in different
  // waves, so the two are easy to tell apart by ear.
  game.m_RightClip = Chime({660, 880, 1175}, AudioClip::Wave::Triangle, 0.12f);
  game.m_WrongClip = Chime({330, 220}, AudioClip::Wave::Square, 0.16f);

  // One riddle object a riddle, in level order, as authored.
  std::string error;
  auto book = LoadRiddleBook(&error);
  // A failed load gives an empty book, so after the refusal the loop below adds nothing and
  // Puzzles stays empty.
  if (!error.empty()) {
    engine::Log::Error("Riddles not loaded: " + error);
    QuorUI::CloseRefusedGame("Picture Riddles");
  }
  auto& riddles = engine::GameObject::Create("Puzzles", &managers.transform());
  for (size_t i = 0; i < book.size(); ++i) {
    auto& go = engine::GameObject::Create("Puzzle" + std::to_string(i + 1), &riddles.transform());
    auto& puzzle = go.AddComponent<Puzzle>();
    // The lines are moved rather than copied, since the book is local and each record is visited
    // once.
    puzzle.puzzleLines = std::move(book[i].lines);
    puzzle.answer = book[i].answer;
    // Labels count from 1 but Puzzles from 0, so Puzzles[7] is "Level 8".
    puzzle.LevelName = "Level " + std::to_string(i + 1);
    game.Puzzles.push_back(&puzzle);
  }
}

}  // namespace TrickyPuzzle
