/*
 * Gives the game one component through which to play its effects, at once or after a delay, and a
 * set of static analytics hooks beside it. Callers reach the component through instance, which is
 * null when no scene has one.
 */
#pragma once
// The sounds of four in a row.

#include <string>

#include "SubGames/line_games/common/line_games_kit.h"
#include "engine/core/component.h"
#include "ui_kit/audio/audio_manager.h"

namespace Connect4 {

class C4SoundFx : public engine::Component {
 public:
  static inline C4SoundFx* instance = nullptr;
  CustomAudioClip ohNoClip, turnClip, strikeClip, gameDraw, caroomStrike;

  void Awake() override;
  void OnDestroy() override;

  void PlayPieceHit() { Play(caroomStrike); }
  void PlayLose() { Play(ohNoClip); }
  void PlayDraw() { Play(gameDraw); }
  void PlayTurnDone() { Play(turnClip); }
  void PlayStrikeDone() { Play(strikeClip); }
  // Kept empty, so a call here is accepted but makes no sound.
  void PlayWin() {}
  void PlayButtonClick() {}
  // Takes the method's name, not a clip, because Invoke looks up what Awake registered.
  void InvokedPlay(const std::string& method, float delay) { Invoke(method, delay); }

  void UseSynthesizedClips();

 private:
  static void Play(const CustomAudioClip& clip) { LineGames::PlayClip(clip); }
};

struct C4Analytics {
  static inline const char* gameNamePrefix = "connect4";
  // Every game, in both modes, starts as a one-player game.
  static void MatchStart();
  static void MatchComplete() {}
  static void MatchWin() {}
  static void LOGIT(const std::string&) {}
};

}  // namespace Connect4
