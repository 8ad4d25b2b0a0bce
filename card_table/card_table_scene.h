#pragma once
// The kit's authored pieces a concrete game puts in its scene: the card templates and the card
// builder with the drawn suits, faces and backs, the card clip tables, and a seat's card pool.

#include <string>

#include "card_table/card_builder.h"
#include "card_table/card_pool.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"

namespace MORVIK_KIT {

// A card is 120 x 168 canvas units.
inline constexpr engine::Vector2 kCardSize = {120, 168};
// The front styles and back styles the style preferences choose among, in index order.
inline constexpr const char* kCardFronts[] = {"CardTable/front_classic.svg", "CardTable/front_ivory.svg"};
inline constexpr const char* kCardBacks[] = {"CardTable/back_blue.svg", "CardTable/back_red.svg", "CardTable/back_green.svg"};

engine::Template<> CardTemplate(const std::string& frontPicture);
// The builder on `host`, with every suit, face, front and back.
CardBuilder& AddCardBuilder(engine::GameObject& host);
// A seat's pool under `parent`: its rectangle at `at`, turned by `degrees`, with its pivot (the
// hand's centre) and target (the played card's place) in its own space.
// The two card clip tables on `host`, every clip in them synthesised.
void AddClipTables(engine::GameObject& host);
CardPool& AddCardPool(engine::RectTransform& parent, const std::string& name, engine::Vector2 at, float degrees,
                      engine::Vector2 pivotAt, engine::Vector2 targetAt);

}  // namespace MORVIK_KIT
