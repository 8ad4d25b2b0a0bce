#pragma once
// The sounds of tic-tac-toe, started by delayed call by name.

#include <string>

#include "SubGames/line_games/common/line_games_kit.h"
#include "engine/core/component.h"
#include "ui_kit/audio/audio_manager.h"

namespace TicTacToe {

class TTTSoundFx : public engine::Component {
 public:
  static inline TTTSoundFx* instance = nullptr;

  CustomAudioClip ohNoClip, matchClip, strikeClip, gameDraw, hitClip;

  void Awake() override;
  void OnDestroy() override;

  void PlayButtonClick() { Play(matchClip); }
  void PlayWin() { Play(matchClip); }
  void PlayMatch() { Play(matchClip); }
  void PlayLose() { Play(ohNoClip); }
  void PlayDraw() { Play(gameDraw); }
  void PlayStrikeDone() { Play(strikeClip); }
  void PlayPieceHit() { Play(hitClip); }
  // Plays the sound of that name after `delay` seconds.
  void InvokedPlay(const std::string& name, float delay) { Invoke(name, delay); }

  // The game's clips, made by the synthesiser.
  void UseSynthesizedClips();

 private:
  static void Play(const CustomAudioClip& clip) { LineGames::PlayClip(clip); }
};

}  // namespace TicTacToe
