#pragma once
// The player's name and picture on screen, and the login screen's moving decoration.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace IdentityAndSocial {

using Picture = std::shared_ptr<engine::Sprite>;

// The player's picture by the avatar rule: the social picture for a logged-in player whose
// avatar index is -1, else that avatar (the first for a guest with -1); none when missing.
Picture PlayerPicture();
// The leading run of letters, digits, underscores and hyphens (any script); empty when the
// name starts with anything else.
std::string FirstWordOf(const std::string& name);

enum class ProfileNotifyType { NORMAL = 0, WARNING = 1, ERROR = 2 };

struct ProfileNotifyEntity {
  ProfileNotifyType type = ProfileNotifyType::NORMAL;
  std::string titleString;
  engine::Color textColor = engine::Color::white();
  Picture sprite;
};

// A slide-in notice with the player's picture beside a styled message.
class ProfileToastNotification : public engine::Component {
 public:
  float m_AnimationDuration = 0.25f;
  float m_ShowDuration = 1;
  engine::Ref<engine::UIImage> m_ProfilePicture;
  engine::Ref<engine::UIImage> m_IconIndicator;
  std::vector<ProfileNotifyEntity> m_ProfileTypeEntities;
  engine::Ref<engine::RectTransform> m_TargetPoint;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Text> m_TitleText;
  static inline ProfileToastNotification* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void Show(const std::string& _text, ProfileNotifyType _pnt, float _duration = -1);
  void Hide();
  void UpdateResultNotify(bool _isUpdated);

  engine::Vector3 restingPosition() const { return initialPos; }
  bool isShowing() const { return showSeq.IsPlaying(); }

 private:
  engine::RectTransform* thisRect = nullptr;
  engine::Vector3 initialPos;
  engine::Sequence showSeq;
  engine::Tween hideSeq;
};

// Keeps a name label or picture on its object showing the player.
class ProfileUISync : public engine::Component {
 public:
  bool updateForOfflieAlso = false;
  float counter = 0;

  void SyncAnyway();
  void Start() override { SyncAnyway(); }
  void OnEnable() override { SyncAnyway(); }
  void Update() override;

 private:
  void SyncGuest();
  void SyncLoggedIn();
};

// A wall of game icons: each grandchild's image gets the next game's icon.
class FBLogInBackground : public engine::Component {
 public:
  void Start() override;
};

// Rises endlessly: from the lower limit up to the upper one, then back down at once.
class FBLogInIcon : public engine::Component {
 public:
  float m_MoveSpeed = 80;
  float m_TopPosLimit = 860;
  float m_DownPosLimit = -1545;
  void Update() override;
};

// Components without behaviour.
class AvatarButton : public engine::Component {};
class LeaderBoardManager : public engine::Component {};
class PlayerProfileMenu : public engine::Component {};

}  // namespace IdentityAndSocial

class LeaderboardEntry : public engine::Component {
 public:
  engine::Ref<engine::Text> m_Position;
  engine::Ref<engine::Text> m_DisplayName;
  engine::Ref<engine::Text> m_StatValue;
  engine::Ref<engine::UIImage> m_ProfilePicture;
};
