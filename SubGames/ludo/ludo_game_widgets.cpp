/*
 * Builds small interface pieces onto a given parent, works out a rolling die's motion and makes
 * short tones. DiceRollAt is a pure function from roll time to pose; DiceSpin feeds it from an
 * animator state and draws the result, using pictures loaded under the names TumblePicture makes.
 * ForcedRoll accepts the null that AddForcedRollField returns outside development builds, so the
 * two can be chained without a check.
 */
#include "SubGames/ludo/ludo_game_widgets.h"

#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Ludo::Widgets {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

engine::Button& MenuButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at, Color fill,
                           Vector2 size, int fontSize) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, size);
  rt.gameObject().AddComponent<ButtonSound>();
  return Ui::TextButton(rt, label, fill, fontSize);
}

engine::GameObject& Overlay(const std::string& name, RectTransform& parent, float alpha) {
  auto& rt = Ui::Fill(name, parent);
  Ui::Panel(rt, Color(0.04f, 0.09f, 0.2f, alpha));
  return rt.gameObject();
}

DiceRollPose DiceRollAt(float t, int tumbleViews) {
  DiceRollPose pose;
  // Two full turns over the roll, so t = 1 ends upright again.
  pose.degrees = 720 * t;
  // Three hops: the size is 1 at t = 0, 1/3, 2/3 and 1, and peaks at 1.22 midway between them,
  // first at t = 1/6.
  pose.scale = 1 + 0.22f * std::abs(std::sin(3 * 3.14159265f * t));
  // Twenty changes a second: a tumbling view, then a face, in turn.
  const int step = static_cast<int>(t * 16);
  // With two views the steps run view 0, face 2, view 1, face 6, view 0, face 4. With no views the
  // remainder by `tumbleViews` below would divide by zero, so even steps show faces too: 3, 2, 1,
  // 6, 5, 4.
  if (step % 2 == 1 || tumbleViews <= 0) {
    pose.face = 1 + (step * 5 + 2) % 6;
  } else {
    pose.face = 0;
    pose.tumble = step / 2 % tumbleViews;
  }
  return pose;
}

std::string TumblePicture(int view) { return "Ludo/Art/dice_roll_" + std::to_string(view) + ".svg"; }

engine::Animator& DiceSpin(RectTransform& dice, std::vector<std::shared_ptr<engine::Sprite>> faces, Vector2 size) {
  auto& spinRt = Ui::Rect("Spin", dice, {0.5f, 0.5f}, {0, 0}, size);
  auto& spin = Ui::Picture(spinRt, "Ludo/Art/dice_1.svg");
  auto& animator = spinRt.gameObject().AddComponent<engine::Animator>();
  engine::Ref<engine::UIImage> spinRef(&spin);
  // Shared pointers let the state's callback keep the pictures alive after this function returns,
  // and copying the callback copies no list.
  auto shared = std::make_shared<std::vector<std::shared_ptr<engine::Sprite>>>(std::move(faces));
  auto tumbles = std::make_shared<std::vector<std::shared_ptr<engine::Sprite>>>();
  // A picture that fails to load is left out; with none loaded DiceRollAt gets 0 views and the
  // roll flickers through faces alone.
  for (int v = 0; v < kTumbleViews; ++v)
    if (auto picture = engine::LoadPicture(TumblePicture(v))) tumbles->push_back(std::move(picture));
  animator.AddState("Idle", 1, nullptr, true);
  animator.AddState("Roll", 0.8f, [spinRef, shared, tumbles](float t) {
    if (!spinRef) return;
    const DiceRollPose pose = DiceRollAt(t, static_cast<int>(tumbles->size()));
    spinRef->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, pose.degrees));
    spinRef->transform().SetLocalScale(engine::Vector3::one() * pose.scale);
    if (pose.face == 0) {
      spinRef->SetSprite((*tumbles)[static_cast<size_t>(pose.tumble)]);
    } else if (shared->size() > 6) {
      // Faces are indexed by their number, so the list needs at least seven entries, with entry 0
      // unused here; a shorter list leaves the picture as it is.
      spinRef->SetSprite((*shared)[static_cast<size_t>(pose.face)]);
    }
  });
  animator.AddTransition({"", "Roll", {{"startAnim", engine::Animator::ConditionKind::Trigger}}});
  animator.AddTransition({"Roll", "Idle", {}, true, 1});
  spinRt.gameObject().SetActive(false);
  return animator;
}

int ForcedRoll(const engine::InputField* field) {
  if (!field) return 0;
  const std::string& text = field->text();
  int value = 0;
  // from_chars skips no spaces and takes no plus sign, and the end check refuses leftovers: "4"
  // gives 4, while " 4", "4x", "7" and an empty field give 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 6) return 0;
  return value;
}

engine::InputField* AddForcedRollField(RectTransform& parent, Vector2 at) {
  if (!engine::Build::IsDevelopment()) return nullptr;
  auto& field = Ui::Rect("DiceNumber", parent, {1, 0}, at, {90, 50});
  Ui::Panel(field, Color(0, 0, 0, 0.35f), 10);
  auto& input = field.gameObject().AddComponent<engine::InputField>();
  input.textComponent = &Ui::Label(Ui::Fill("Text", field, 6), "", 28);
  return &input;
}

std::shared_ptr<const engine::AudioClip> Note(engine::AudioClip::Wave wave, float from, float to, float seconds, float volume) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = volume;
  // The second envelope time grows with the note: a 0.5 second note gets 0.3.
  t.envelope = {0.004f, seconds * 0.6f};
  return engine::AudioClip::Synthesize(t);
}

std::shared_ptr<const engine::AudioClip> Jingle(const std::vector<std::shared_ptr<const engine::AudioClip>>& notes,
                                                const char* name) {
  return engine::AudioClip::Sequence(notes, name);
}

void ColourButtons(RectTransform& root, LudoBeadSelection& picker, const std::array<Color, 4>& colours,
                   const std::array<const char*, 4>& names, Vector2 pictureSize) {
  Ui::Label(Ui::Rect("Heading", root, {0.5f, 0.5f}, {0, 260}, {640, 90}), "PICK YOUR COLOUR", 50, Ui::Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  for (int i = 0; i < 4; ++i) {
    // Centres fall at x = -240, -80, 80 and 240, leaving 20 units between the 140-wide buttons.
    auto& b = Ui::Rect("Colour" + std::to_string(i), root, {0.5f, 0.5f}, {-240.0f + i * 160, 40}, {140, 200});
    Ui::Panel(b, colours[i], 30);
    // The picture must not take the tap, which belongs to the button around it.
    Ui::Panel(Ui::Rect("Picture", b, {0.5f, 0.5f}, {0, 20}, pictureSize), Color::white()).raycastTarget = false;
    Ui::Label(Ui::Rect("Name", b, {0.5f, 0}, {0, 30}, {140, 40}), names[i], 26, Ui::Palette::Backdrop(),
              engine::TextAnchor::MiddleCenter, true);
    b.gameObject().AddComponent<ButtonSound>();
    // Appended in colour order, so on a list that starts empty the entry number is also the index
    // into `colours`.
    picker.BeadButtonList.emplace_back(&b.gameObject().AddComponent<engine::Button>());
  }
}

}  // namespace Ludo::Widgets
