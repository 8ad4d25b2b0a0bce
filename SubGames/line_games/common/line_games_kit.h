#pragma once
// What the two line games' screens share: their synthesised sounds, the exit question, and the
// picture and button builders of their scenes.

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/audio/audio_manager.h"

namespace LineGames {

// A tone sweeping from one pitch to another, played at `volume`.
CustomAudioClip SynthClip(engine::AudioClip::Wave wave, float from, float to, float seconds, float volume,
                          const char* name);
// Through the shared one-shot player, which stays silent while sound is off.
void PlayClip(const CustomAudioClip& clip);

// "Are you sure you want to exit?" with YES, NO and CONFIRM: yes runs `leave`, no hides the
// question. False when there is no dialog to ask with.
bool AskToLeave(std::function<void()> leave);

// An authored picture filling the rectangle, not taking taps.
engine::UIImage& Picture(engine::RectTransform& rect, const char* path, engine::Color tint = engine::Color::white());
// A menu button with its label; `pressScale`: the click sound's press-down scale, for buttons
// whose scale no tween drives.
engine::Button& MenuButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                           engine::Vector2 at, engine::Color fill, engine::Vector2 size = {420, 100},
                           bool pressScale = true);

}  // namespace LineGames
