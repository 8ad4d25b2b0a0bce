/*
 * Checks that NetworkState::SetOverride decides what IsOnNetwork returns while a harness lives,
 * and that the real answer is back once the harness is gone, even with the opposite override still
 * set.
 */
#include <gtest/gtest.h>

#include "engine/net/network_state.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

TEST(NetworkState, OverrideHoldsUntilTheRuntimeEnds) {
  const bool real = NetworkState::IsOnNetwork();
  {
    testing::Harness harness;
    NetworkState::SetOverride(!real);
    EXPECT_EQ(NetworkState::IsOnNetwork(), !real);
    NetworkState::SetOverride(real);
    EXPECT_EQ(NetworkState::IsOnNetwork(), real);
    NetworkState::SetOverride(!real);
  }
  EXPECT_EQ(NetworkState::IsOnNetwork(), real);
}

}  // namespace
}  // namespace engine
