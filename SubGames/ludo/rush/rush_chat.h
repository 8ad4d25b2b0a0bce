#pragma once
// Rush ludo's emoji chat: the player sends one of four faces from a panel, shown beside the
// player's seat in a bubble for about a second, and a bot answers with one of its own.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "ui_kit/audio/audio_manager.h"

namespace Ludo {

enum class EmojiType { Angry = 0, Cry = 1, Wink = 2, Laugh = 3 };
const char* ToString(EmojiType type);

class ChatVisualLudo : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> chatAnimators;  // by EmojiType
  bool isEmojiRunning = false;
  engine::Vector3 Scale{0.8f, 0.8f, 1};
  float ScalingDuration = 0.26f;

  void PlayMessageAnimation(EmojiType emojiType, std::function<void()> onStop, int playerIndex);
};

class ChatManagerLudo : public engine::Component {
 public:
  struct BubblePlace {
    engine::Vector2 position;
    engine::Vector3 scale{1, 1, 1};
  };
  static inline ChatManagerLudo* instance = nullptr;

  engine::Ref<engine::GameObject> m_Panel;
  engine::Ref<engine::Button> EmojiButton;
  engine::Ref<engine::Button> m_BtnAngry, m_BtnCry, m_BtnLaugh, m_BtnWink;
  std::vector<CustomAudioClip> m_EmojiAudioClips;  // by EmojiType
  // Makes a seat's head (one face object per EmojiType under it) and a bubble, under `parent`.
  std::function<engine::GameObject&(engine::Transform& parent)> ChatHeadPrefab;
  std::function<engine::GameObject&(engine::Transform& parent)> EmojiBGPrefab;
  std::vector<engine::Vector2> EmojiPositions;  // by seat number
  std::vector<BubblePlace> EmojiBGPositions;    // by seat number
  std::vector<engine::Ref<ChatVisualLudo>> ChatHeads;
  std::vector<engine::Ref<engine::GameObject>> EmojiBGList;
  int RushModeIndex = 0;

  void ShowEmoji(EmojiType emojiType);
  void ShowEmojiByAI(EmojiType emojiType, int playerIndex);
  void ShowPanel();
  void HidePanel();
  void SetActiveChatSystem(bool activity);
  engine::Vector2 GetEmojiPositionByIndex(int index) const;
  void SetEmojiBGPositionByIndex(int index);
  void DeactivateEmojiBGByIndex(int index);
  void OnStopEmoji();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween panelTween_;
};

}  // namespace Ludo
