/*
 * Makes the effects playable by name after a delay, builds their clips in code and reports the
 * start of a match to analytics.
 */
#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/four_in_a_row/c4_sound_fx.h"

#include "hub/analytics/system_analytics_handler.h"

namespace Connect4 {

using LineGames::SynthClip;

void C4SoundFx::Awake() {
  instance = this;
  // InvokedPlay can reach just the names registered here, and the spelling must match the string
  // it is given.
  RegisterInvokable("PlayPieceHit", [this] { PlayPieceHit(); });
  RegisterInvokable("PlayLose", [this] { PlayLose(); });
  RegisterInvokable("PlayDraw", [this] { PlayDraw(); });
  RegisterInvokable("PlayTurnDone", [this] { PlayTurnDone(); });
  RegisterInvokable("PlayStrikeDone", [this] { PlayStrikeDone(); });
}

// Callers test instance before playing, so clearing it makes later effects silent instead of using
// a destroyed component.
void C4SoundFx::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Fills all five clips, so it has to run before the first effect; the scene calls it as soon as
// the component is added.
void C4SoundFx::UseSynthesizedClips() {
  using W = engine::AudioClip::Wave;
  caroomStrike = SynthClip(W::Triangle, 240, 120, 0.12f, 0.7f, "c4_piece_hit");
  ohNoClip = SynthClip(W::Sine, 440, 170, 0.55f, 0.6f, "c4_oh_no");
  gameDraw = SynthClip(W::Triangle, 392, 330, 0.45f, 0.5f, "c4_draw");
  turnClip = SynthClip(W::Sine, 880, 880, 0.08f, 0.4f, "c4_turn");
  strikeClip = SynthClip(W::Square, 520, 1040, 0.3f, 0.4f, "c4_strike");
}


void C4Analytics::MatchStart() {
  QuorKit::Analytics::SystemAnalyticsHandler::OnGameStarted(
      QuorKit::Analytics::AnalyticsEventsExtras::GameModes::GMODE_1P, -1);
}

}  // namespace Connect4
