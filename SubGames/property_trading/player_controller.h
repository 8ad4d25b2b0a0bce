#pragma once
// The seats of the scene: their profile views in their slots, colours, names and pictures, the
// pawns and their moves place by place, the spreading of pawns that share a place, and the hint
// arrows.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/property_trading/player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace PropertyTrading {

class PlayerController : public engine::Component {
 public:
  std::vector<engine::Ref<Player>> PlayerScripts;  // by seat
  std::array<PlayerProperties, 3> PlayerPropertiesCollection;
  std::array<engine::Ref<engine::RectTransform>, 3> PlayerProfilePlaceholders;
  engine::Template<> m_PlayerProfilePrefab;
  // [0] at the dice; [1] at the sell action and [2] at the mortgage action when the action panel
  // is there to point at.
  std::array<engine::Ref<engine::RectTransform>, 3> m_ArrowTransforms;
  std::vector<engine::Color> m_Colors;
  engine::Ref<engine::RectTransform> m_PawnParentRT;
  std::shared_ptr<const engine::AudioClip> m_MusicClip_PawnMove;
  engine::Ref<engine::AudioSource> m_Music_PawnMove;

  // Each seat's view: slot, colour, name and picture, money and pawn. Returns the names.
  std::vector<std::string> InitializePlayer(int numberOfPlayer);
  void OnRollDice(int gotPoint);
  void PawnMoveTo(int destinationIndex, int deltaPos, bool animate, bool initialMove);
  void DisplacePawnFromCenter(int placeIndex, int exceptionalPlayerIndex);
  void AnimateArrows(int types);
  void _AnimateArrow(int index, int deltaPos);
  // 0 to n - 1 in an order shuffled in place.
  static std::vector<short> ShuffledIndexes(int n);
  void DestroyPlayers();

  // One step of a pawn to a place.
  void MovePawn(int seat, int placeIndex, bool animate, Next arrived);
  Player* Seat(int seat) const;

  void Start() override;

 private:
  std::array<engine::Vector3, 3> arrowHome_{};
};

}  // namespace PropertyTrading
