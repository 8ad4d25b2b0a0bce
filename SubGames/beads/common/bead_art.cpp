/*
 * Builds the board's visible pieces from plain UI images and its sounds from synthesised tones.
 * BoardLine makes its images through Shape with zero position and size, and PlaceBar then gives
 * each one its real geometry. The tunes are built from Note clips, which Jingle joins in list
 * order.
 */
#include "SubGames/beads/common/bead_art.h"

#include <cmath>

#include "ui_kit/widgets/ui_builder.h"

namespace Beads {

using engine::Vector2;

engine::UIImage& Shape(const std::string& name, engine::RectTransform& parent, Vector2 at, Vector2 size,
                       engine::Color colour, std::shared_ptr<engine::Sprite> sprite) {
  auto& img = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), colour);
  if (sprite) img.SetSprite(std::move(sprite));
  img.raycastTarget = false;
  return img;
}

// The rect is laid out as a horizontal bar centred on the midpoint, then turned about z. From (0,
// 0) to (0, 100) gives centre (0, 50), length 100 and 90 degrees.
void PlaceBar(engine::RectTransform& rect, Vector2 from, Vector2 to, float width) {
  const Vector2 d = {to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  rect.SetAnchoredPosition({(from.x + to.x) / 2, (from.y + to.y) / 2});
  rect.SetSizeDelta({length, length > 0 ? width : 0});
  const float degrees = length > 0 ? std::atan2(d.y, d.x) * 57.29578f : 0;
  rect.transform().SetLocalEulerAngles({0, 0, degrees});
}

void BoardLine(engine::RectTransform& parent, Vector2 from, Vector2 to, float width, engine::Color colour,
               engine::Color outline) {
  // Created before the light bar so that it lies behind it. The extra 6 shows as 3 units along
  // each long side; the length is not extended.
  auto& under = Shape("LineOutline", parent, {0, 0}, {0, 0}, outline, engine::Sprite::RoundedRectangle(width));
  PlaceBar(static_cast<engine::RectTransform&>(under.transform()), from, to, width + 6);
  auto& line = Shape("Line", parent, {0, 0}, {0, 0}, colour, engine::Sprite::RoundedRectangle(width / 2));
  PlaceBar(static_cast<engine::RectTransform&>(line.transform()), from, to, width);
}

std::shared_ptr<const engine::AudioClip> Note(engine::AudioClip::Wave wave, float from, float to, float seconds,
                                              float volume) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = volume;
  // The second time scales with the note, 0.084 s for a 0.14 s note, while the first stays at 4
  // ms.
  t.envelope = {0.004f, seconds * 0.6f};
  return engine::AudioClip::Synthesize(t);
}

std::shared_ptr<const engine::AudioClip> Jingle(std::vector<std::shared_ptr<const engine::AudioClip>> notes,
                                                const char* name) {
  return engine::AudioClip::Sequence(notes, name);
}

std::shared_ptr<const engine::AudioClip> WinJingle() {
  using W = engine::AudioClip::Wave;
  return Jingle({Note(W::Triangle, 523, 0, 0.14f), Note(W::Triangle, 659, 0, 0.14f), Note(W::Triangle, 784, 0, 0.14f),
                 Note(W::Triangle, 1047, 0, 0.3f)}, "win");
}

std::shared_ptr<const engine::AudioClip> LoseJingle() {
  using W = engine::AudioClip::Wave;
  // The last note alone slides, from 262 down to 200.
  return Jingle({Note(W::Sine, 392, 0, 0.18f), Note(W::Sine, 330, 0, 0.18f), Note(W::Sine, 262, 200, 0.36f)}, "lose");
}

}  // namespace Beads
