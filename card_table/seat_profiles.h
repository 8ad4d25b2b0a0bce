/*
 * Keeps what is authored (slots, avatars, names) apart from what is made at run time (index pairs
 * and live badges). A profile belongs to the slot at the same position and points into AllAvatars
 * and AllNames by index, so reordering those lists after the draw changes what the profiles mean.
 * AvatarUI and AvatarLoader test their scene references before use, so a badge can lack some
 * parts. ProfileLoader and BotProfileMP publish themselves through a static instance when they
 * wake.
 */
#pragma once
// The seat badges of the card table (picture, name, score box, turn ring and markers) and the
// bots' identities, drawn from authored lists.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace CardTable {

enum class ProfileViewOptions { NONE = 0, SIDE_BY_SIDE = 1, TOP_DOWN = 2 };

// A slot without slotPosition still uses up a profile but gets no badge. The view option matters
// just when ShowScore is on.
struct UIProfileSlot {
  engine::Ref<engine::RectTransform> slotPosition;
  ProfileViewOptions profileViewOption = ProfileViewOptions::NONE;
  bool ShowName = true, ShowScore = true, ShowProfilePic = true;
  engine::RectTransform* GetTransform() const { return slotPosition.get(); }
  ProfileViewOptions GetViewOption() const { return profileViewOption; }
};

struct UINameSlot {
  std::string name;
  bool isMale = true;
  const std::string& GetName() const { return name; }
  bool IsMale() const { return isMale; }
};

struct UIAvatarSlot {
  std::shared_ptr<engine::Sprite> avatar;
  bool isMale = true;
  const std::shared_ptr<engine::Sprite>& GetAvatarSprite() const { return avatar; }
  bool IsMale() const { return isMale; }
};

// Both values are list positions. -1 stands for none, which the loader's lookups turn into an
// empty name or a null sprite.
class ProfileUI {
 public:
  ProfileUI() = default;
  ProfileUI(int avatarIndex, int nameIndex) : _avatarIndex(avatarIndex), _nameIndex(nameIndex) {}
  int GetAvatarIndex() const { return _avatarIndex; }
  int GetNameIndex() const { return _nameIndex; }

 private:
  int _avatarIndex = -1;
  int _nameIndex = -1;
};

class AvatarUI : public engine::Component {
 public:
  engine::Ref<engine::UIImage> AvatarImage;
  engine::Ref<engine::Text> AvatarName;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::UIImage> BorderImage;
  // Local positions for the score box; SetScoreboxView picks one by the slot's view option and
  // moves nothing for NONE.
  engine::Vector2 SidePanelPosition, TopDownPosition;
  int avatarIndex = 0;

  void Awake() override;
  engine::UIImage* GetProfilePicImage() const { return AvatarImage.get(); }
  engine::Text* GetAvatarText() const { return AvatarName.get(); }
  engine::Text* GetScoreText() const { return ScoreText.get(); }
  void HideProfilePic();
  void ShowProfilePic();
  void SetScoreboxView(ProfileViewOptions option);
  void HideScorePanel();
  engine::RectTransform* scoreBox() const { return scoreBox_.get(); }

 private:
  // Parent of ScoreText, shown, hidden and moved as a whole so that the number goes with its box.
  engine::Ref<engine::RectTransform> scoreBox_;
};

class AvatarLoader : public engine::Component {
 public:
  static constexpr float kCountdownSeconds = 15;
  engine::Ref<engine::UIImage> loader;
  engine::Ref<engine::GameObject> Border2, Glow, Dealer, StarImage;
  engine::Ref<engine::Animator> anim;

  void Start() override;
  // The countdown tween writes to the ring image, so it must not run on after the badge is gone.
  void OnDestroy() override { myTween.Kill(); }
  void StartLoad(std::function<void()> endCallback = nullptr);
  void StopLoad();
  void SetIndicator(bool state);
  void ShowGlow(bool state);
  void ShowDealer(bool state);
  void ShowTopScorerIndication(bool state, bool isOnRight);

 private:
  void Machine(bool on);
  engine::Tween myTween;
};

class ProfileLoader : public engine::Component {
 public:
  static inline ProfileLoader* instance = nullptr;
  std::vector<UIProfileSlot> ProfileSlots;
  std::vector<UIAvatarSlot> AllAvatars;
  std::vector<UINameSlot> AllNames;
  engine::Template<> badgeTemplate;
  // Holds one entry per slot, in slot order, after Awake; it is empty when there are no avatars.
  std::vector<ProfileUI> allProfiles;
  std::vector<engine::Ref<AvatarUI>> allAvatarUIs;

  void Awake() override;
  void OnDestroy() override;
  void MakeProfiles(int count);
  void LoadAllProfiles();
  void UpdateScore(int playerIndex, int score);
  void AnimateScore(int playerIndex);
  void AddToScore(int pIndex, int scoreToAdd);
  std::shared_ptr<engine::Sprite> GetProfilePicByIndex(int i) const;
  std::string GetNameByIndex(int i) const;
  int GetPictureIndexInAllAvatars(int i) const;
  std::shared_ptr<engine::Sprite> GetSpriteInAllAvatarsByIndex(int i) const;
  engine::RectTransform* GetHolderByIndex(int index) const;
  void HideProfilePicByIndex(int i);
  void ShowProfilePicByIndex(int i);
  engine::Vector2 GetProfilePicPosByIndex(int i) const;
  engine::Vector2 GetProfilePicWorldPosByIndex(int i) const;
  std::vector<int> GetAllNamesByGender(bool isMale) const;
  // The body is in the source file, so other source files cannot instantiate this from the header.
  template <typename T>
  static void Randomize(std::vector<T>& list);

 private:
  // Gives null, after logging, for an index out of range or a badge that no longer exists.
  AvatarUI* Badge(int i) const;
};

// Bot names and picture addresses for one card scene; a name or picture already handed out is
// drawn again a bounded number of times, then allowed to repeat.
class BotProfileMP : public engine::Component {
 public:
  static inline BotProfileMP* instance = nullptr;
  static constexpr int kMaxRedraws = 64;
  std::vector<UINameSlot> AllNames;
  // The public picture store, ending in "/"; the table's setting unless set.
  std::string pictureStore;
  // Names handed out so far, including an empty one when no name fits the gender. Awake clears
  // this and the two fields below.
  std::vector<std::string> _players;
  std::vector<int> _imageIndex;
  // Once true, GetRandomProfileMP deals males until the next Awake.
  bool _girlPresent = false;

  void Awake() override;
  void OnDestroy() override;
  std::pair<std::string, std::string> GetRandomProfileMP();
  std::vector<std::string> GetAllNamesByGender(bool isMale) const;
};

}  // namespace CardTable
