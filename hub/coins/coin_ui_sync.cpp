/*
 * Writes the coin balance into the text component when enabled, and again each time a full second
 * of frame time has built up.
 */
#include "hub/coins/coin_ui_sync.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hub/coins/coin_database.h"

void CoinUISync::Refresh() {
  if (!_text) _text = gameObject().GetComponent<engine::Text>();
  if (_text) _text->SetText(std::to_string(CoinSystemHandler::CurrentCoin()));
}

void CoinUISync::OnEnable() { Refresh(); }

void CoinUISync::Update() {
  counter += engine::Time::deltaTime;
  if (counter >= 1) {
    counter = 0;
    Refresh();
  }
}
