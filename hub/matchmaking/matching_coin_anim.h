#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace QuorKit::UI {

// A coin-drop animation: coins leave from the left or the right, arc to the centre and land on
// a growing stack. Nothing in the app starts it.
class MatchingCoinAnim : public engine::Component {
 public:
  static inline MatchingCoinAnim* Instance = nullptr;

  int m_CoinToDrop = 30;
  float m_AnimTimeSec = 5;
  std::vector<engine::Ref<engine::Transform>> m_AllCoins;  // the pool of flying coins (12)
  engine::Ref<engine::Transform> m_LeftFrom;
  engine::Ref<engine::Transform> m_RightFrom;
  engine::Ref<engine::Transform> m_CenterOfLeftRight;
  std::vector<engine::Ref<engine::Transform>> Coins;  // the stack (12)
  bool isBackButtonLock = true;

  void StartAnim(std::function<void()> finish);
  void ResetAllStackCoins();

  // The sideways speed of a drop against its fall: 100 / n in whole numbers, n from 40 to 79.
  static int SidewaysFactor(int n) { return 100 / n; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Run(std::function<void()> finish);
  void DropOne();
  int nextPool_ = 0;
  int nextStack_ = 0;
};

}  // namespace QuorKit::UI
