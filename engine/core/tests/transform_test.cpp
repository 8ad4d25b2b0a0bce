/*
 * Checks the transform tree, its local-to-world conversions and the Euler angle rules it relies
 * on. Tests that create game objects build a Harness first and keep it for the whole test, while
 * the pure quaternion tests need none. The two parameterized suites take their rows from structs:
 * one pairs a parent pose with the expected world point, the other sends angles through a
 * quaternion and back.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

// Compares each component with a tolerance, because positions that pass through quaternions pick
// up rounding errors that exact equality would reject.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ChildrenKeepOrderAndSiblingIndexMovesThem) {
  Harness h;
  auto& parent = GameObject::Create("P");
  auto& a = GameObject::Create("a", &parent.transform());
  auto& b = GameObject::Create("b", &parent.transform());
  auto& c = GameObject::Create("c", &parent.transform());
  auto names = [&] {
    std::string s;
    for (Transform* t : parent.transform().children()) s += t->gameObject().name();
    return s;
  };
  EXPECT_EQ(names(), "abc");
  // The moved child is taken out before it is put back: "abc" becomes "ab", then c goes in at 0,
  // giving "cab".
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(names(), "cab");
  c.transform().SetAsLastSibling();
  EXPECT_EQ(names(), "abc");
  // The index counts among the remaining siblings: without a the list is "bc", and position 1
  // there gives "bac".
  a.transform().SetSiblingIndex(1);
  EXPECT_EQ(names(), "bac");
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  // An index past the end is clamped: "bac" without b leaves two siblings, so 99 becomes 2 and the
  // result is "acb".
  b.transform().SetSiblingIndex(99);
  EXPECT_EQ(names(), "acb");
  EXPECT_EQ(parent.transform().Find("c"), &c.transform());
  EXPECT_EQ(parent.transform().GetChild(5), nullptr);
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
  Harness h;
  LogCapture log;
  auto& a = GameObject::Create("a");
  auto& b = GameObject::Create("b", &a.transform());
  // The refusal comes before anything is detached, so both parent links must read as they did
  // before the call.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "child of itself"));
}

// One row: the parent's position, angles and scale, the child's local position, and the world
// position they must produce.
struct Chain {
  Vector3 parentPos;
  Vector3 parentEuler;
  Vector3 parentScale;
  Vector3 childLocal;
  Vector3 expectedWorld;
};

class TransformChain : public ::testing::TestWithParam<Chain> {};

TEST_P(TransformChain, WorldAndLocalPointsConvertBothWays) {
  const Chain& c = GetParam();
  Harness h;
  auto& parent = GameObject::Create("P");
  parent.transform().SetPosition(c.parentPos);
  parent.transform().SetEulerAngles(c.parentEuler);
  parent.transform().SetLocalScale(c.parentScale);
  auto& child = GameObject::Create("C", &parent.transform());
  child.transform().SetLocalPosition(c.childLocal);
  ExpectNear(child.transform().position(), c.expectedWorld);
  ExpectNear(parent.transform().InverseTransformPoint(c.expectedWorld), c.childLocal);
  // Setting a world position under a scaled, turned parent goes through the parent's inverse. No
  // row has a zero scale, so the point can be recovered exactly up to rounding.
  child.transform().SetPosition({7, -3, 2});
  ExpectNear(child.transform().position(), {7, -3, 2});
}

// Each row can be worked by hand as scale, then turn, then move. In the fourth, (1, 0, 0) doubles
// to (2, 0, 0), turns by 180 degrees to (-2, 0, 0) and moves by (1, 1, 0) to (-1, 1, 0).
INSTANTIATE_TEST_SUITE_P(Cases, TransformChain,
                         ::testing::Values(Chain{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                                           Chain{{5, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {5, 1, 0}},
                                           Chain{{0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
                                           Chain{{1, 1, 0}, {0, 0, 180}, {2, 2, 2}, {1, 0, 0}, {-1, 1, 0}},
                                           Chain{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                                           Chain{{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}}));

TEST(Transform, SetParentKeepsWorldValuesUnlessAskedNotTo) {
  Harness h;
  auto& parent = GameObject::Create("P");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& a = GameObject::Create("a");
  a.transform().SetPosition({1, 1, 0});
  // Keeping the world pose rewrites the local one: the offset (-9, 1, 0) turned back by 90 degrees
  // is (1, 9, 0), and halving it gives local (0.5, 4.5, 0) with local scale 0.5.
  a.transform().SetParent(&parent.transform());
  ExpectNear(a.transform().position(), {1, 1, 0});
  ExpectNear(a.transform().lossyScale(), {1, 1, 1});
  EXPECT_NEAR(a.transform().eulerAngles().z, 0, 1e-3f);

  auto& b = GameObject::Create("b");
  b.transform().SetPosition({1, 0, 0});
  // With false the local values stay and the world ones move: (1, 0, 0) doubles, turns to (0, 2,
  // 0) and lands at (10, 2, 0).
  b.transform().SetParent(&parent.transform(), false);
  ExpectNear(b.transform().localPosition(), {1, 0, 0});
  ExpectNear(b.transform().position(), {10, 2, 0});
}

struct EulerCase {
  Vector3 euler;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerAnglesComeBackInZeroTo360) {
  Vector3 e = GetParam().euler;
  Vector3 back = Quaternion::Euler(e).eulerAngles();
  // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -90 gives
  // 270, while 200 goes to 560 and back to 200.
  auto wrap = [](float v) { return std::fmod(std::fmod(v, 360.0f) + 360.0f, 360.0f); };
  EXPECT_NEAR(back.x, wrap(e.x), 1e-2f);
  EXPECT_NEAR(back.y, wrap(e.y), 1e-2f);
  EXPECT_NEAR(back.z, wrap(e.z), 1e-2f);
  EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e));
}

// Every x here lies inside -90 to 90. A pitch beyond that describes the same rotation as another
// triple, so comparing component by component would not hold.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 0, 45}}, EulerCase{{0, 0, -90}},
                                           EulerCase{{30, 0, 0}}, EulerCase{{0, 200, 0}}, EulerCase{{10, 20, 30}},
                                           EulerCase{{-45, 120, 270}}));

TEST(Transform, EulerOrderAppliesZThenXThenY) {
  // Roll a right-pointing arrow up, then yaw it: z first, then x, then y.
  Quaternion q = Quaternion::Euler(0, 90, 90);
  // Z turns right into up, and y then leaves up alone. With y first, right would go to (0, 0, -1)
  // and z could not lift it.
  ExpectNear(q * Vector3::right(), {0, 1, 0});
  Quaternion p = Quaternion::Euler(90, 90, 0);
  // X turns up into forward, then y turns forward into right. In the other order the result would
  // stay at forward.
  ExpectNear(p * Vector3::up(), {1, 0, 0});
}

}  // namespace
}  // namespace engine::test
