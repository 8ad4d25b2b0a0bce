#pragma once
// Emoji bubbles in the four seat corners: bots react to kills, deaths, safe arrivals and pawns
// reaching home; the person sends a face and a random seat may answer.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Ludo {

// What happened to a seat.
enum class EmojiState : int32_t { NONE = 0, HOME = 1, SAFE = 2, SIX = 3, KILL = 4, DEATH = 5, PLAYER = 6 };

class LudoEmoji : public engine::Component {
 public:
  enum class EmojiType : int32_t { ANGRY = 0, CRY = 1, LAUGH = 2, WINK = 3 };
  enum class EmojiPosition : int32_t { BOTTOM_RIGHT = 0, TOP_RIGHT = 1, TOP_LEFT = 2, BOTTOM_LEFT = 3, NONE = 4 };

  EmojiPosition mEmojiPosition = EmojiPosition::NONE;
  engine::Ref<engine::GameObject> backround;
  engine::Ref<engine::GameObject> angryEmoji, cryEmoji, laughEmoji, winkEmoji;
  std::shared_ptr<const engine::AudioClip> angryClip, cryClip, laughClip, winkClip;
  engine::Ref<engine::GameObject> emojiTran;  // the face being shown
  engine::Ref<engine::AudioSource> audioSource;
  bool isEmojiFree = true;

  void Show(int emojiType);
  void Hide();
  void Start() override;

 private:
  engine::Tween corner_, face_, hide_;
};

class LudoChatingSystem : public engine::Component {
 public:
  enum class EmojiType : int32_t { ANGRY = 0, CRY = 1, LAUGH = 2, WINK = 3, NONE = 4 };
  static inline LudoChatingSystem* instance = nullptr;

  engine::Ref<engine::GameObject> EmojiButton;
  std::vector<engine::Ref<LudoEmoji>> ludoEmojis;  // by board position
  std::vector<int> playerPositionIndex;            // the seats' board positions, in seating order
  bool isActive = false;

  // A bot's reaction to what happened to its seat (a board position).
  void ShowEmoji(int seatPosition, EmojiState state);
  void ShowEmoji(int boardPosition, EmojiType type);
  void AddPlayerEmojiPosition(int boardPosition);
  void ShowEmojiButton(int emojiType);
  void ShowRandomEmoji();
  void SetActive(bool active);
  EmojiType GetHappyEmoji() const;
  EmojiType GetSadEmoji() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Ludo
