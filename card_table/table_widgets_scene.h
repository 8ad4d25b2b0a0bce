#pragma once
// The table widgets as a concrete game puts them in its scene: seat badges, the bid panel, the
// score boards, the settings and rules panels, a message box, the emoji panel and a seat's chat
// bubbles.

#include <string>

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
// Its rules button opens `rules` when given.
BasicSettingsPanel& BuildSettingsPanel(engine::RectTransform& screen, RulesPanel* rules = nullptr);
RulesPanel& BuildRulesPanel(engine::RectTransform& screen, const std::string& rules);
BasicMessageBox& BuildMessageBox(engine::RectTransform& parent, engine::Vector2 at);
EmojiPanel& BuildEmojiPanel(engine::RectTransform& screen, engine::Vector2 buttonAt);
ChatVisual& BuildChatBubbles(engine::RectTransform& parent, engine::Vector2 at);

}  // namespace CardTable
