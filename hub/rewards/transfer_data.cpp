#include "hub/rewards/transfer_data.h"

#include <string>

#include "hub/coins/coin_database.h"

void TransferData::ShowBalance() {
  if (coinText) coinText->SetText(std::to_string(CoinSystemHandler::CurrentCoin()));
}
