/*
 * Loads the screen's drawings from fixed asset paths and places a rectangle to suit the screen's
 * orientation. The placement is forced once at start and then polled each frame, so the rectangle
 * is written again only when the orientation flips.
 */
#include "hub/matchmaking/screen_art.h"

#include <algorithm>
#include <array>

#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_node.h"

namespace QuorKit::UI::Art {

using namespace engine;

Picture Tick() { return LoadPicture("UI/tick.svg"); }

Picture Cross() { return LoadPicture("UI/close.svg"); }

Picture Crown() { return LoadPicture("UI/crown.svg"); }

Picture Padlock() { return LoadPicture("UI/padlock.svg"); }

Picture Glow() { return LoadPicture("UI/glow.svg"); }

Picture Coin() { return LoadPicture("UI/coin.svg"); }

Picture Avatar() { return LoadPicture("UI/seat_avatar.svg"); }

Picture Unknown() { return LoadPicture("UI/seat_unknown.svg"); }

Picture Arena(int stage) {
  // Indexed by stage after clamping, so stage 7 shows arena_4 and stage -1 shows arena_0.
  static constexpr std::array<const char*, 5> kPaths = {"UI/arena_0.svg", "UI/arena_1.svg", "UI/arena_2.svg",
                                                        "UI/arena_3.svg", "UI/arena_4.svg"};
  return LoadPicture(kPaths[std::clamp(stage, 0, 4)]);
}

Picture Searching() { return LoadPicture("UI/searching.svg"); }

// A square screen counts as portrait.
bool ScreenIsLandscape() { return Screen::width() > Screen::height(); }

void OrientationPlacement::Apply(bool force) {
  const int now = ScreenIsLandscape() ? 1 : 0;
  // applied_ starts at -1, which matches neither orientation, so the first call always goes
  // through.
  if (!force && now == applied_) return;
  applied_ = now;
  auto* rt = AsRect(&transform());
  if (!rt) return;
  rt->SetAnchoredPosition(now ? landscapePosition : portraitPosition);
  const Vector2 size = now ? landscapeSize : portraitSize;
  if (size.x > 0 && size.y > 0) rt->SetSizeDelta(size);
  const float s = now ? landscapeScale : portraitScale;
  rt->SetLocalScale(Vector3(s, s, 1));
}

}  // namespace QuorKit::UI::Art
