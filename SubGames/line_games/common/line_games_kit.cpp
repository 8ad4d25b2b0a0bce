/*
 * Builds tones, plays them through the shared audio manager, puts the leave question to the shared
 * dialog, and wraps the UI builder for pictures and buttons. The functions keep no state of their
 * own. The two that rely on a shared instance do nothing when it is absent, and AskToLeave reports
 * that to its caller.
 */
#include "SubGames/line_games/common/line_games_kit.h"

#include "engine/render/picture.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/widgets/ui_builder.h"

namespace LineGames {

CustomAudioClip SynthClip(engine::AudioClip::Wave wave, float from, float to, float seconds, float volume,
                          const char* name) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  // The loudness inside the samples is fixed; the caller's `volume` travels beside the clip in the
  // returned value.
  t.volume = 0.7f;
  t.envelope = {0.004f, seconds * 0.6f};
  return {engine::AudioClip::Synthesize(t, name), volume};
}

void PlayClip(const CustomAudioClip& clip) {
  if (auto* audio = AudioManager::instance; audio && clip.Clip) audio->PlayAudioClip(clip);
}

bool AskToLeave(std::function<void()> leave) {
  auto* dialog = ConfirmationPanel::instance;
  // `leave` has not run and will not, so the caller still has to act.
  if (!dialog) return false;
  dialog->ShowConfirmationPanel(
      ConfirmationPanel::DEFAULT_QUIT_MESSAGE, std::move(leave),
      [] {
        // Looked up again at the tap, as the panel may be gone by then.
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
  return true;
}

engine::UIImage& Picture(engine::RectTransform& rect, const char* path, engine::Color tint) {
  auto& img = Ui::Panel(rect, tint);
  img.SetSprite(engine::LoadPicture(path));
  img.raycastTarget = false;
  return img;
}

engine::Button& MenuButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                           engine::Vector2 at, engine::Color fill, engine::Vector2 size, bool pressScale) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, size);
  if (pressScale) rt.gameObject().AddComponent<ButtonSound>();
  return Ui::TextButton(rt, label, fill, 34);
}

}  // namespace LineGames
