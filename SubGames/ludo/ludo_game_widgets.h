#pragma once
// Pieces the rush ludo and snakes-and-ladders screens share: menu buttons and overlays, the
// dice's roll animation, the development field that forces a roll, the synthesised tones and
// the colour picker's four buttons.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Ludo::Widgets {

engine::Button& MenuButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                           engine::Vector2 at, engine::Color fill, engine::Vector2 size = {440, 96}, int fontSize = 34);
// A screen-filling panel of the backdrop's colour.
engine::GameObject& Overlay(const std::string& name, engine::RectTransform& parent, float alpha);
// Where a rolling die is at `t` (0 to 1) of its roll: turned by `degrees`, hopping to `scale`,
// showing a face from 1 to 6, or, while `face` is 0, tumbling view `tumble` of `tumbleViews`.
struct DiceRollPose {
  float degrees = 0;
  float scale = 1;
  int face = 1;
  int tumble = 0;
};
DiceRollPose DiceRollAt(float t, int tumbleViews);
// The drawn die mid-roll, tipped on an edge (`DiceRollAt`'s tumbling views).
inline constexpr int kTumbleViews = 2;
std::string TumblePicture(int view);

// The roll on the dice: a die that spins and hops, tumbling through `faces` (1 to 6) for 0.8
// seconds once "startAnim" is set; the object starts hidden.
engine::Animator& DiceSpin(engine::RectTransform& dice, std::vector<std::shared_ptr<engine::Sprite>> faces,
                           engine::Vector2 size);
// The development field's forced roll: a whole number from 1 to 6, else 0 (any other text is ignored).
int ForcedRoll(const engine::InputField* field);
// Adds the field at `at` (from the parent's bottom right) in development builds; null otherwise.
engine::InputField* AddForcedRollField(engine::RectTransform& parent, engine::Vector2 at);

std::shared_ptr<const engine::AudioClip> Note(engine::AudioClip::Wave wave, float from, float to, float seconds,
                                              float volume = 0.6f);
std::shared_ptr<const engine::AudioClip> Jingle(const std::vector<std::shared_ptr<const engine::AudioClip>>& notes,
                                                const char* name);

// The picker's heading and its four colour buttons ("Colour0" to "Colour3"), each with the
// picture child the picker fills.
void ColourButtons(engine::RectTransform& root, LudoBeadSelection& picker, const std::array<engine::Color, 4>& colours,
                   const std::array<const char*, 4>& names, engine::Vector2 pictureSize);

}  // namespace Ludo::Widgets
