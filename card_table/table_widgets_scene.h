#pragma once
// The table widgets as a concrete game puts them in its scene: seat badges, the bid panel, the
// score boards, the settings panel, the emoji panel and a seat's chat bubbles.

#include "card_table/chat.h"
#include "card_table/seat_profiles.h"
#include "card_table/table_panels.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"

namespace CardTable {

engine::Template<> BadgeTemplate();
BidPanel& BuildBidPanel(engine::RectTransform& screen);
BasicScoreBoard& BuildScoreBoard(engine::RectTransform& screen);
BasicFinalScoreBoard& BuildFinalBoard(engine::RectTransform& screen);
BasicSettingsPanel& BuildSettingsPanel(engine::RectTransform& screen);
EmojiPanel& BuildEmojiPanel(engine::RectTransform& screen, engine::Vector2 buttonAt);
ChatVisual& BuildChatBubbles(engine::RectTransform& parent, engine::Vector2 at);

}  // namespace CardTable
