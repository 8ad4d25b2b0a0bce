#pragma once
// Drawing and sound helpers shared by the bead games' scene builders: board lines and points as
// shapes, rounded shapes, synthesised clips.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace Beads {

// A shape image that takes no taps.
engine::UIImage& Shape(const std::string& name, engine::RectTransform& parent, engine::Vector2 at,
                       engine::Vector2 size, engine::Color colour, std::shared_ptr<engine::Sprite> sprite = nullptr);

// Centres, sizes and turns `rect` into a bar of `width` from `from` to `to` (parent units); a bar
// of no length when the two meet.
void PlaceBar(engine::RectTransform& rect, engine::Vector2 from, engine::Vector2 to, float width);

// A board line: a dark outline bar under a light one.
void BoardLine(engine::RectTransform& parent, engine::Vector2 from, engine::Vector2 to, float width,
               engine::Color colour, engine::Color outline);

// A short tone (a sweep toward `to` unless it is 0) and a run of clips one after the other.
std::shared_ptr<const engine::AudioClip> Note(engine::AudioClip::Wave wave, float from, float to, float seconds,
                                              float volume = 0.7f);
std::shared_ptr<const engine::AudioClip> Jingle(std::vector<std::shared_ptr<const engine::AudioClip>> notes,
                                                const char* name);

// The win and lose tunes of both games.
std::shared_ptr<const engine::AudioClip> WinJingle();
std::shared_ptr<const engine::AudioClip> LoseJingle();

}  // namespace Beads
