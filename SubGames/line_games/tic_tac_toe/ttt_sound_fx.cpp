/*
 * Maps sound names to play methods, so that other code can start a sound by name after a delay.
 * Awake registers the names that InvokedPlay later hands to Invoke, and UseSynthesizedClips fills
 * the clips.
 */
#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/tic_tac_toe/ttt_sound_fx.h"

namespace TicTacToe {

using LineGames::SynthClip;

void TTTSoundFx::Awake() {
  instance = this;
  // The name must match the text callers pass, such as "PlayPieceHit" from TTTUIManager; a renamed
  // entry has to change in both places.
  RegisterInvokable("PlayButtonClick", [this] { PlayButtonClick(); });
  RegisterInvokable("PlayWin", [this] { PlayWin(); });
  RegisterInvokable("PlayMatch", [this] { PlayMatch(); });
  RegisterInvokable("PlayLose", [this] { PlayLose(); });
  RegisterInvokable("PlayDraw", [this] { PlayDraw(); });
  RegisterInvokable("PlayStrikeDone", [this] { PlayStrikeDone(); });
  RegisterInvokable("PlayPieceHit", [this] { PlayPieceHit(); });
}

void TTTSoundFx::OnDestroy() {
  // A newer component may have taken over the instance, and its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void TTTSoundFx::UseSynthesizedClips() {
  using W = engine::AudioClip::Wave;
  hitClip = SynthClip(W::Triangle, 660, 520, 0.09f, 0.6f, "ttt_hit");
  matchClip = SynthClip(W::Square, 520, 1040, 0.35f, 0.45f, "ttt_match");
  strikeClip = SynthClip(W::Saw, 300, 900, 0.25f, 0.4f, "ttt_strike");
  ohNoClip = SynthClip(W::Sine, 440, 180, 0.5f, 0.6f, "ttt_oh_no");
  gameDraw = SynthClip(W::Triangle, 392, 392, 0.4f, 0.5f, "ttt_draw");
}


}  // namespace TicTacToe
