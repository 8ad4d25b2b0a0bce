#pragma once
// Pictures and small layout helpers shared by the matchmaking screen, the game-end panel and
// the stake carousel: the app's drawings from assets/UI, and placement that follows the
// screen's orientation.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace QuorKit::UI::Art {

using Picture = std::shared_ptr<engine::Sprite>;

// Each is loaded once and rasterised at the size it is drawn at.
Picture Tick();          // green disc with a white tick
Picture Cross();         // red disc with a white cross
Picture Crown();         // gold crown
Picture Padlock();       // gold padlock with a steel shackle
Picture Glow();          // soft rays around a bright centre
Picture Coin();          // gold coin
Picture Avatar();        // grey disc with a person, for a seat without a picture
Picture Unknown();       // a shadowy figure behind a question mark, for a seat still searching
Picture Arena(int stage);  // medallion of a stake, 0 to 4
Picture Searching();     // a white ring fading round, tinted and turned while a seat searches

// Places its rectangle by the screen's shape: one anchored position, size and scale in
// portrait, another in landscape.
class OrientationPlacement : public engine::Component {
 public:
  engine::Vector2 portraitPosition, landscapePosition;
  engine::Vector2 portraitSize, landscapeSize;  // zero keeps the size
  float portraitScale = 1, landscapeScale = 1;

  void Start() override { Apply(true); }
  void Update() override { Apply(false); }
  void Apply(bool force);

 private:
  int applied_ = -1;
};

bool ScreenIsLandscape();

}  // namespace QuorKit::UI::Art
