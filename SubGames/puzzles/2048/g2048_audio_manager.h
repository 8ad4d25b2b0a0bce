#pragma once
// 2048's sounds: a swipe, a merge and the game over, each on a free source of its own pool,
// with a short vibration on merges and the game over.

#include <memory>
#include <vector>

#include "SubGames/puzzles/2048/grid_view.h"
#include "SubGames/puzzles/2048/input_recognition.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace Two048 {

enum class AudioType { START = 0, GAME_OVER = 1, SWIPE = 2, MERGE = 3 };

struct AudioPack {
  AudioType type = AudioType::START;
  std::shared_ptr<const engine::AudioClip> clip;
};

class G2048AudioManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> m_AllAudioSourceList;
  std::vector<AudioPack> m_AllAudioPack;
  engine::Ref<GridView> m_GridView;
  engine::Ref<InputRecognition> m_InputRecog;

  void Start() override;
  void OnDestroy() override;

  void PlayClip(AudioType type);
  engine::AudioSource* GetFreeAudioSource();
  engine::AudioSource* CreateNewSource();
  void OnSwipeRecog(Direction) { PlayClip(AudioType::SWIPE); }
  void OnMergeRecog(int row, int column);
  void OnGameOverRecog();

 private:
  void Vibrate();
  engine::HandlerId mSwipe = 0, mMerge = 0, mOver = 0;
};

// The synthesised packs: a swish, a bright merge note and a falling game-over phrase.
std::vector<AudioPack> Synthesized2048Packs();

}  // namespace Two048
