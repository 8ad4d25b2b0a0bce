#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace PlayFabKit {

// Keeps the device's coin balance in step with the backend's while enabled. One copy: a later
// one removes itself (the component only).
class PlayfabHandler : public engine::Component {
 public:
  static PlayfabHandler* Instance() { return instance_; }

  engine::Delegate<int> OnCoinUpdate;
  engine::Delegate<int> OnXpUpdate;

  // Logged in and reachable.
  void UpdateAllVirtualCurrency();
  // Adds a positive amount to the backend's coins, subtracts a negative one. The amount comes
  // from the app: this needs a server-side check before anything calls it.
  void CoinEngine(int coinAmount);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline PlayfabHandler* instance_ = nullptr;
  engine::HandlerId coinHandler_ = 0;
};

}  // namespace PlayFabKit
