/*
 * Creates the seats' Player views, moves their pawns over the board and bobs the hint arrows.
 * InitializePlayer removes the old views, builds one for each seat and lines the pawns up on place
 * 0. MovePawn then makes single hops, and DisplacePawnFromCenter makes room where several pawns
 * share a place, going by the positions the match has recorded. Start must run before arrows are
 * shown, since it notes where they belong.
 */
#include "SubGames/property_trading/player_controller.h"

#include <utility>

#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/place.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/global_settings.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"

namespace PropertyTrading {

namespace {

// Takes the profile picture when the avatar index is -1 and the user is logged in, otherwise an
// avatar from the list. An index outside the list falls back to the first avatar. An empty list
// gives null, which SetPlayer takes as no change of picture.
std::shared_ptr<engine::Sprite> LocalPicture(QuorKit::UI::UserProfileHandler& profiles) {
  const int avatar = profiles.PlayerAvaterIndex();
  if (avatar == -1 && IdentityAndSocial::AuthenticationManager::IsLoggedIn())
    if (auto* profile = IdentityAndSocial::PlayerProfile::instance; profile && profile->ProfilePicture)
      return profile->ProfilePicture;
  const auto& list = profiles.AvaterList;
  if (list.empty()) return nullptr;
  return list[avatar >= 0 && avatar < static_cast<int>(list.size()) ? avatar : 0];
}

}  // namespace

void PlayerController::Start() {
  // Home positions are noted before AnimateArrows can move anything; the call with 0 then hides
  // all three arrows.
  for (int i = 0; i < 3; ++i)
    if (m_ArrowTransforms[i]) arrowHome_[i] = m_ArrowTransforms[i]->localPosition();
  AnimateArrows(0);
}

// Null for a seat out of range or one without a Player, so callers can test one result for both.
Player* PlayerController::Seat(int seat) const {
  return seat >= 0 && seat < static_cast<int>(PlayerScripts.size()) ? PlayerScripts[seat].get() : nullptr;
}

// Shuffles in place: position i swaps with one picked from i to n - 1, so each index appears
// exactly once in the result.
std::vector<short> PlayerController::ShuffledIndexes(int n) {
  std::vector<short> order(n);
  for (int i = 0; i < n; ++i) order[i] = static_cast<short>(i);
  for (int i = 0; i + 1 < n; ++i) std::swap(order[i], order[engine::Random::Range(i, n)]);
  return order;
}

// Returns a name for each seat, even one whose view could not be made. A name from the profiles
// replaces the default one unless it is empty.
std::vector<std::string> PlayerController::InitializePlayer(int numberOfPlayer) {
  GameData& data = GameData::GetInstance();
  data.NumberOfPlayer = numberOfPlayer;
  DestroyPlayers();
  auto* gc = GameController::Instance;
  if (numberOfPlayer == 3) {
    std::swap(PlayerProfilePlaceholders[1], PlayerProfilePlaceholders[2]);
    std::swap(PlayerPropertiesCollection[1], PlayerPropertiesCollection[2]);
    if (gc) std::swap(gc->PlayerMoneyPositions[1], gc->PlayerMoneyPositions[2]);
  }
  for (int slot = 0; slot < 3; ++slot)
    if (PlayerProfilePlaceholders[slot]) PlayerProfilePlaceholders[slot]->gameObject().SetActive(slot < numberOfPlayer);

  const auto colours = ShuffledIndexes(static_cast<int>(m_Colors.size()));
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  std::vector<std::string> names;
  for (int seat = 0; seat < numberOfPlayer; ++seat) {
    std::string name = seat == 0 ? "You" : "Player " + std::to_string(seat + 1);
    std::shared_ptr<engine::Sprite> picture;
    if (profiles) {
      if (!profiles->PlayersName[seat].empty()) name = profiles->PlayersName[seat];
      picture = seat == 0 ? LocalPicture(*profiles) : profiles->PlayersSprite[seat];
    }
    names.push_back(name);
    if (!m_PlayerProfilePrefab || !PlayerProfilePlaceholders[seat]) continue;
    auto& view = m_PlayerProfilePrefab.Instantiate(PlayerProfilePlaceholders[seat].get());
    Player* player = view.GetComponent<Player>();
    // Added before the null test, so that a prefab without a Player still takes up its seat's
    // index.
    PlayerScripts.push_back(player);
    if (!player) continue;
    // Colours follow the shuffled order and repeat only when seats outnumber them: with two
    // colours, the third seat gets the first seat's colour. An empty list is caught before the
    // modulo, which would otherwise divide by zero.
    const engine::Color colour = m_Colors.empty() ? engine::Color::white() : m_Colors[colours[seat % colours.size()]];
    player->SetPlayer(name, seat, Match::kStartMoney, colour, m_PawnParentRT.get(), PlayerPropertiesCollection[seat], picture);
  }
  // Every pawn starts on place 0, spread side by side.
  const GameData& placed = GameData::GetInstance();
  const int n = static_cast<int>(PlayerScripts.size());
  for (int j = 0; j < n && !placed.PlacePositions.empty(); ++j) {
    Player* p = PlayerScripts[j].get();
    if (!p || !p->PawnTransform) continue;
    engine::Vector3 at = placed.PlacePositions[0];
    // Spreads the pawns over 40 units around the centre: three stand at -20, 0 and 20. A single
    // pawn stays in the centre, which also avoids dividing by zero.
    if (n > 1) at.x += -20 + 40.0f * static_cast<float>(j) / static_cast<float>(n - 1);
    p->PawnTransform->SetLocalPosition(at);
  }
  // Made once and kept when the players are initialized again.
  if (!m_Music_PawnMove) {
    m_Music_PawnMove = &gameObject().AddComponent<engine::AudioSource>();
    GameController::InitializeMusic(*m_Music_PawnMove, m_MusicClip_PawnMove);
  }
  return names;
}

// Destroying a view takes its pawn along through Player::OnDestroy.
void PlayerController::DestroyPlayers() {
  for (auto& p : PlayerScripts)
    if (p) engine::Destroy(&p->gameObject());
  PlayerScripts.clear();
}

void PlayerController::OnRollDice(int gotPoint) { GameController::Instance->match->OnRollDice(gotPoint); }

void PlayerController::PawnMoveTo(int destinationIndex, int deltaPos, bool animate, bool initialMove) {
  GameController::Instance->match->PawnMoveTo(destinationIndex, deltaPos, animate, initialMove);
}

// Makes one hop of 0.2 s to the given place, with sound, a punch in scale and softer easing if
// animate is set. When the pawn or the place does not exist, arrived runs at once so that the
// caller's sequence does not stall.
void PlayerController::MovePawn(int seat, int placeIndex, bool animate, Next arrived) {
  Player* player = Seat(seat);
  const GameData& data = GameData::GetInstance();
  if (!player || !player->PawnTransform || placeIndex < 0 || placeIndex >= static_cast<int>(data.PlacePositions.size())) {
    if (arrived) arrived();
    return;
  }
  auto& pawn = *player->PawnTransform;
  auto move = engine::tween::LocalMove(pawn, data.PlacePositions[placeIndex], 0.2f);
  if (animate) {
    if (m_Music_PawnMove && GlobalSettings::instance().globalSettingsData.MusicOn) m_Music_PawnMove->Play();
    engine::tween::PunchScale(pawn, {0.3f, 0.3f, 0.3f}, 0.2f, 1, 0);
    move.SetEase(engine::Ease::InOutSine);
  } else {
    move.SetEase(engine::Ease::Linear);
  }
  move.OnComplete([arrived] {
    if (arrived) arrived();
  });
  move.SetTarget(*this);
}

// Puts one pawn in the centre of the place at once and slides the others there into a row. The
// match must already hold the new positions, because they decide which pawns stand on the place.
void PlayerController::DisplacePawnFromCenter(int placeIndex, int exceptionalPlayerIndex) {
  const GameData& data = GameData::GetInstance();
  if (placeIndex < 0 || placeIndex >= static_cast<int>(data.PlacePositions.size())) return;
  const engine::Vector3 at = data.PlacePositions[placeIndex];
  if (Player* except = Seat(exceptionalPlayerIndex); except && except->PawnTransform) {
    except->PawnTransform->SetLocalPosition(at);
    // Draws this pawn over the others. It alters the order of the children, so it comes before the
    // walk over them below.
    except->PawnTransform->SetAsLastSibling();
  }
  const Match& match = *GameController::Instance->match;
  // The other pawns on the place, in drawing order.
  std::vector<engine::Transform*> pawns;
  if (m_PawnParentRT) {
    for (int c = 0; c < m_PawnParentRT->childCount(); ++c) {
      engine::Transform* t = m_PawnParentRT->GetChild(c);
      for (const auto& seat : match.PlayerScripts) {
        Player* p = Seat(seat.Index);
        // Seats no longer active are passed over, so their hidden pawns take no room in the row.
        if (seat.Index != exceptionalPlayerIndex && seat.IsActive && seat.CurrentPositionIndex == placeIndex && p &&
            p->PawnTransform.get() == t)
          pawns.push_back(t);
      }
    }
  }
  const int k = static_cast<int>(pawns.size());
  for (int j = 0; j < k; ++j) {
    // Two pawns go to 20 left and 20 right of the centre; a single one goes to the centre, where
    // the formula would divide by zero.
    const float x = k == 1 ? at.x : at.x - 20 + 40.0f * static_cast<float>(j) / static_cast<float>(k - 1);
    engine::tween::LocalMoveX(*pawns[j], x, 0.2f).SetTarget(*this);
  }
}

// Each bit of types switches one arrow: 5 shows arrows 0 and 2 and hides arrow 1.
void PlayerController::AnimateArrows(int types) {
  for (int i = 0; i < 3; ++i) {
    auto& arrow = m_ArrowTransforms[i];
    if (!arrow) continue;
    // Ends the bob already running on this arrow, so that a repeated call does not leave two
    // moving it at once.
    engine::Tween::KillTarget(*arrow);
    const bool on = (types >> i) & 1;
    arrow->gameObject().SetActive(on);
    if (!on) continue;
    // The start height is fixed here, and just x and z come from the home position. An arrow
    // stopped in mid-bob therefore does not drift.
    arrow->SetLocalPosition({arrowHome_[i].x, i == 0 ? 140.0f : 130.0f, arrowHome_[i].z});
    _AnimateArrow(i, -30);
  }
}

// Moves the arrow by deltaPos, then calls itself with the sign turned round, so arrow 0 swings
// between 140 and 110. The swing ends when the arrow is found inactive at the start of a move.
void PlayerController::_AnimateArrow(int index, int deltaPos) {
  auto& arrow = m_ArrowTransforms[index];
  if (!arrow || !arrow->gameObject().activeSelf()) return;
  engine::Ref<PlayerController> self(this);
  engine::tween::LocalMoveY(*arrow, arrow->localPosition().y + static_cast<float>(deltaPos), 0.3f)
      .OnComplete([self, index, deltaPos] {
        if (self) self->_AnimateArrow(index, -deltaPos);
      });
}

}  // namespace PropertyTrading
