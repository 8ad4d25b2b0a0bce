#pragma once
// The card table's clip tables, its four-channel named-sound player and small helpers.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/audio/audio_manager.h"

namespace CardTable {

// The card-game clips the hand, the final board and a concrete game play.
class CommonCardGameAudioClipDB : public engine::Component {
 public:
  static inline CommonCardGameAudioClipDB* instance = nullptr;
  CustomAudioClip TRUMP_BREAK, LOSE_MATCH, CLIENT_TURN, MATCH_WIN, CARD_DEAL, CARD_SORT, BUTTON_CLICK, CARD_DEALONEBYONE;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Plays one of the table's clips through the shared player, while music is on and both exist.
  static void Play(CustomAudioClip CommonCardGameAudioClipDB::*clip);
};

// A second clip table of the same kind; it only publishes itself.
class AudioClipDatabase : public engine::Component {
 public:
  static inline AudioClipDatabase* instance = nullptr;
  CustomAudioClip TRUMPBREAK, BUTTON_CLICK, CARD_SORT, CARD_DEAL, LEAD_WIN, MATCH_WIN, EMOJI_LAUGH, EMOJI_CRY, EMOJI_ANGRY,
      EMOJI_WINK, TICKTOCK, LOSE_MATCH, CLIENT_TURN;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

enum class AudioType { BUTTON = 0, GAMEPLAY = 1, MUSIC = 2, EMOJI = 3 };

struct Sound {
  std::string name;
  std::shared_ptr<const engine::AudioClip> audioClip;
  float volume = 1;
  bool loop = false;
  AudioType audioType = AudioType::BUTTON;
  engine::Ref<engine::AudioSource> source;
};

// The table's synthesised sounds, one for each clip the two tables name; made once.
struct CardClips {
  CustomAudioClip trumpBreak, loseMatch, clientTurn, matchWin, cardDeal, cardSort, buttonClick, cardDealOneByOne,
      leadWin, tickTock, emojiAngry, emojiCry, emojiWink, emojiLaugh;
  static const CardClips& Synthesized();
};

// Named sounds on one channel per sound type. The first one made stays, kept through later
// scene changes; a later one removes its own object.
class BasicAudioManager : public engine::Component {
 public:
  static inline BasicAudioManager* instance = nullptr;
  std::vector<Sound> allSounds;
  GlobalSettingsData* gSettingData = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Play(const std::string& name);
  engine::AudioSource* Channel(AudioType type) const;

 private:
  std::vector<engine::Ref<engine::AudioSource>> channels_;
};

struct Util {
  // Sattolo's shuffle: each element moves, swapped with one drawn from below it.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t a = list.size(); a-- > 1;) std::swap(list[a], list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(a)))]);
  }
  template <typename T>
  static void Swap(T& element1, T& element2) {
    std::swap(element1, element2);
  }
};

struct ExtensionMethods {
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }
};

}  // namespace CardTable
