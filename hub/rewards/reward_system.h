#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace QuorKit::UI {

// The sign-up reward: 3000 coins for a logged-in player, once. The backend remembers per account
// that the panel was shown; the device remembers that the coins were paid.
class RewardSystem : public engine::Component {
 public:
  static inline RewardSystem* instance = nullptr;

  engine::UIImage* m_CoinImage = nullptr;
  engine::Button* m_CollectRewardButton = nullptr;
  // The lobby's coin icon, where the coins fly.
  engine::Transform* headerCoin = nullptr;
  static constexpr const char* TimeKey = "_TimeKey";

  static constexpr const char* kRewardGivenKey = "SignUPRewardGiven";
  // Holds the amount paid on this device.
  static constexpr const char* kSignUpCoinsPaidKey = "jnjnjndjejdjedededeergt45t45";

  // Asks the backend and shows the reward panel when the account never saw it.
  void GiveFbReward();
  void CollectReward();
  void CollectReward(int bonus);
  void ConfirmDailyReward();
  // True at most once per UTC day of the month.
  bool GetDailyRewardCoin();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPanel();
  void PlayCollection();
  bool checking_ = false;
};


}  // namespace QuorKit::UI
