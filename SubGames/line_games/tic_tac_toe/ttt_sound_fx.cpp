#include "SubGames/line_games/tic_tac_toe/ttt_sound_fx.h"

namespace TicTacToe {

namespace {

CustomAudioClip Tone(engine::AudioClip::Wave wave, float from, float to, float seconds, float volume, const char* name) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = 0.7f;
  t.envelope = {0.005f, seconds * 0.6f};
  return {engine::AudioClip::Synthesize(t, name), volume};
}

}  // namespace

void TTTSoundFx::Awake() {
  instance = this;
  RegisterInvokable("PlayButtonClick", [this] { PlayButtonClick(); });
  RegisterInvokable("PlayWin", [this] { PlayWin(); });
  RegisterInvokable("PlayMatch", [this] { PlayMatch(); });
  RegisterInvokable("PlayLose", [this] { PlayLose(); });
  RegisterInvokable("PlayDraw", [this] { PlayDraw(); });
  RegisterInvokable("PlayStrikeDone", [this] { PlayStrikeDone(); });
  RegisterInvokable("PlayPieceHit", [this] { PlayPieceHit(); });
}

void TTTSoundFx::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TTTSoundFx::UseSynthesizedClips() {
  using W = engine::AudioClip::Wave;
  hitClip = Tone(W::Triangle, 660, 520, 0.09f, 0.6f, "ttt_hit");
  matchClip = Tone(W::Square, 520, 1040, 0.35f, 0.45f, "ttt_match");
  strikeClip = Tone(W::Saw, 300, 900, 0.25f, 0.4f, "ttt_strike");
  ohNoClip = Tone(W::Sine, 440, 180, 0.5f, 0.6f, "ttt_oh_no");
  gameDraw = Tone(W::Triangle, 392, 392, 0.4f, 0.5f, "ttt_draw");
}

void TTTSoundFx::Play(const CustomAudioClip& clip) {
  if (auto* audio = AudioManager::instance; audio && clip.Clip) audio->PlayAudioClip(clip);
}

}  // namespace TicTacToe
