/*
 * Puts the player's identity on screen: it chooses between avatar and social picture, shortens
 * names, slides a notice in and out, keeps name and picture widgets current and decorates the
 * login screen. An avatar index of -1 lets the social picture through for a logged-in player,
 * while other values choose from the handler's avatar list. The components look up the profile,
 * the login state and the avatar handler through static instances when they need them, so these
 * may appear later than the widgets.
 */
#include "identity/profile_presentation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"

namespace IdentityAndSocial {

namespace {

using QuorKit::UI::UserProfileHandler;

// A negative index falls back to the first avatar, so a guest with -1 gets entry 0. An index past
// the end, or a missing handler, gives no picture.
Picture AvatarAt(int index) {
  auto* handler = UserProfileHandler::Instance;
  if (!handler) return nullptr;
  const int i = index < 0 ? 0 : index;
  return i < static_cast<int>(handler->AvaterList.size()) ? handler->AvaterList[i] : nullptr;
}

// Decodes one code point; `size` gets its length (1 for a broken byte).
char32_t DecodeUtf8(const std::string& s, size_t at, size_t& size) {
  const auto b = static_cast<unsigned char>(s[at]);
  size = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is treated as one broken byte, which keeps the loop
  // below from reading past the string.
  if (at + size > s.size()) size = 1;
  if (size == 1) return b < 0x80 ? b : 0xFFFD;
  // The mask strips the length bits from the first byte. For C3 A9 the size is 2, the mask 0x1F
  // leaves 3, and adding the low six bits of A9 gives 0xE9.
  char32_t c = b & (0x7F >> size);
  for (size_t k = 1; k < size; ++k) {
    const auto next = static_cast<unsigned char>(s[at + k]);
    if ((next & 0xC0) != 0x80) {
      size = 1;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  return c;
}

// Letters and digits of any script: everything above ASCII except the punctuation, spaces and
// symbols a name is likely to hold.
bool IsWordCharacter(char32_t c) {
  // Hyphen and underscore count as part of a word, so "Anna-Maria" stays whole.
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  if (c == 0xFFFD || c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return false;
  // This range is mostly signs; the three exceptions are letters.
  if (c >= 0xA1 && c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
  // The multiplication and division signs sit in the middle of the accented letters.
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x1F000) return false;  // emoji and pictographs
  return true;
}

}  // namespace

Picture PlayerPicture() {
  auto* handler = UserProfileHandler::Instance;
  const int index = handler ? handler->PlayerAvaterIndex() : -1;
  // The social picture is returned even while it is still null, for instance during its download.
  if (index == -1 && AuthenticationManager::IsLoggedIn() && PlayerProfile::instance) return PlayerProfile::instance->ProfilePicture;
  return AvatarAt(index);
}

// Stops at the first character that is not part of a word: "Ana Maria" gives "Ana", and a name
// starting with a space or an emoji gives an empty text. The cut falls between whole characters.
std::string FirstWordOf(const std::string& name) {
  size_t at = 0;
  while (at < name.size()) {
    size_t size = 1;
    if (!IsWordCharacter(DecodeUtf8(name, at, size))) break;
    at += size;
  }
  return name.substr(0, at);
}

// --- the profile toast ---

void ProfileToastNotification::Awake() {
  instance = this;
  thisRect = dynamic_cast<engine::RectTransform*>(&transform());
  // The position at load time is the hidden place to which Hide returns, so the layout must start
  // the toast there.
  if (thisRect) initialPos = engine::Vector3(thisRect->anchoredPosition().x, thisRect->anchoredPosition().y, 0);
}

void ProfileToastNotification::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Both animations call back into this object, so they are ended before it goes.
  showSeq.Kill();
  hideSeq.Kill();
}

void ProfileToastNotification::Show(const std::string& _text, ProfileNotifyType _pnt, float _duration) {
  if (!thisRect) return;
  // The sequence also covers the waiting time, so this applies to a toast already standing still.
  // It is put at its target, and the new message starts from there.
  if (showSeq.IsPlaying()) {
    showSeq.Kill(false);
    if (m_TargetPoint) thisRect->SetAnchoredPosition(m_TargetPoint->anchoredPosition());
  }
  // A slide-out still running would reset the message over this one when it ends.
  hideSeq.Kill(false);
  const ProfileNotifyEntity* look = nullptr;
  // There is no early exit, so the last entry wins if a type is listed twice.
  for (const auto& entity : m_ProfileTypeEntities) {
    if (entity.type == _pnt) look = &entity;
  }
  if (!look) engine::Log::Error("ProfileToastNotification: no look for this notice type");
  if (m_Text) {
    if (look) m_Text->SetColor(look->textColor);
    m_Text->SetText(_text);
  }
  if (m_IconIndicator && look) {
    m_IconIndicator->SetSprite(look->sprite);
    m_IconIndicator->SetColor(engine::Color::white());
  }
  if (m_TitleText && look) m_TitleText->SetText(look->titleString);
  if (m_ProfilePicture) {
    Picture social = PlayerProfile::instance ? PlayerProfile::instance->ProfilePicture : nullptr;
    if (social) {
      m_ProfilePicture->SetSprite(social);
      m_ProfilePicture->SetColor(engine::Color::white());
    } else {
      m_ProfilePicture->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 0.4f));
    }
  }
  const engine::Vector2 target = m_TargetPoint ? m_TargetPoint->anchoredPosition() : engine::Vector2(initialPos.x, initialPos.y);
  showSeq = engine::Sequence::Create();
  showSeq.Append(engine::tween::AnchorMove(*thisRect, target, m_AnimationDuration).SetEase(engine::Ease::OutBack));
  // A negative duration selects the component's own setting, while 0 is taken literally and hides
  // the toast as soon as it has arrived.
  showSeq.AppendInterval(_duration < 0 ? m_ShowDuration : _duration);
  showSeq.AppendCallback([this] { Hide(); });
  showSeq.SetTarget(*this);
}

void ProfileToastNotification::Hide() {
  if (!thisRect) return;
  if (hideSeq.IsPlaying()) hideSeq.Kill(false);
  hideSeq = engine::tween::AnchorMove(*thisRect, engine::Vector2(initialPos.x, initialPos.y), m_AnimationDuration)
                .SetEase(engine::Ease::InBack)
                .SetTarget(*this)
                .OnComplete([this] {
                  // The text is reset only once the slide-out is complete, so the message stays
                  // readable on the way out.
                  if (m_Text) m_Text->SetText("Profile Notification");
                });
}

void ProfileToastNotification::UpdateResultNotify(bool _isUpdated) {
  if (!PlayerProfile::instance || !PlayerProfile::instance->IsProfileReady) return;
  if (_isUpdated) {
    Show("Profile Updated", ProfileNotifyType::NORMAL, 2);
  } else {
    Show("Profile Updated Error", ProfileNotifyType::ERROR, 3);
  }
}

// --- name and picture sync ---

void ProfileUISync::SyncGuest() {
  // Text and image are both optional, so the same component serves a name label, a picture or an
  // object with both.
  if (auto* text = GetComponent<engine::Text>()) {
    if (UserProfileHandler::Instance) text->SetText(UserProfileHandler::Instance->GuestName());
  }
  if (auto* image = GetComponent<engine::UIImage>()) {
    if (auto* handler = UserProfileHandler::Instance) image->SetSprite(AvatarAt(handler->PlayerAvaterIndex()));
  }
}

// The caller must have checked that PlayerProfile::instance exists, as both callers do.
void ProfileUISync::SyncLoggedIn() {
  auto* profile = PlayerProfile::instance;
  if (auto* text = GetComponent<engine::Text>()) text->SetText(FirstWordOf(profile->DisplayName));
  if (auto* image = GetComponent<engine::UIImage>()) {
    const int index = UserProfileHandler::Instance ? UserProfileHandler::Instance->PlayerAvaterIndex() : -1;
    image->SetSprite(index == -1 ? profile->ProfilePicture : AvatarAt(index));
  }
}

// Refreshes at once, without waiting for the interval in Update or resetting its counter.
void ProfileUISync::SyncAnyway() {
  if (!gameObject().activeInHierarchy() || !AuthenticationManager::Instance) return;
  if (!AuthenticationManager::IsLoggedIn()) {
    if (updateForOfflieAlso) SyncGuest();
    return;
  }
  if (PlayerProfile::instance && !PlayerProfile::instance->DisplayName.empty()) SyncLoggedIn();
}

void ProfileUISync::Update() {
  counter += engine::Time::deltaTime;
  if (!AuthenticationManager::Instance) return;
  if (!AuthenticationManager::IsLoggedIn()) {
    if (updateForOfflieAlso) SyncGuest();
    return;
  }
  // Guests are refreshed on every frame, logged-in players at most every half second: with frames
  // of 0.25 the second one syncs. The counter keeps growing while no name is there, so a name that
  // arrives late is usually shown at once.
  if (counter >= 0.5f && PlayerProfile::instance && !PlayerProfile::instance->DisplayName.empty()) {
    counter = 0;
    SyncLoggedIn();
  }
}

// --- login screen decoration ---

void FBLogInBackground::Start() {
  auto* manager = QuorKit::GameManagementSystem::GameManager::Instance;
  const auto* games = manager ? manager->AllGames() : nullptr;
  if (!games) return;
  size_t next = 0;
  auto& t = transform();
  for (int i = 0; i < t.childCount() && next < games->size(); ++i) {
    auto* child = t.GetChild(i);
    for (int j = 0; j < child->childCount() && next < games->size(); ++j) {
      // Games fill the grandchildren in order: with three slots per child, the fourth game goes to
      // the second child's first slot. A slot that is skipped below still uses up its game.
      const auto& game = (*games)[next++];
      auto* image = child->GetChild(j)->gameObject().GetComponent<engine::UIImage>();
      if (!image || game->m_Icon.empty()) continue;
      if (auto picture = engine::LoadPicture(game->m_Icon)) image->SetSprite(picture);
    }
  }
}

void FBLogInIcon::Update() {
  // Climbs until the limit is reached, then jumps back down. With a limit of 100, a speed of 50
  // and a frame of 0.1, 99 becomes 104, and the next frame returns m_DownPosLimit.
  auto next = [this](float y) { return y < m_TopPosLimit ? y + m_MoveSpeed * engine::Time::deltaTime : m_DownPosLimit; };
  // A UI strip keeps its place as its anchored position, which layout turns into the local one.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
    const engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x, next(p.y)});
    return;
  }
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, next(p.y), 0});
}

}  // namespace IdentityAndSocial
