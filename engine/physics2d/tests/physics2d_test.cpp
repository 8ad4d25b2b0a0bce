#include "engine/physics2d/physics2d.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

constexpr int kCards = 8, kCells = 9;

TEST(Physics2D, PointAndRayQueriesSeeOnlyEnabledCollidersOnTheirLayers) {
  testing::Harness h;
  auto& cellGo = GameObject::Create("Cell");
  cellGo.layer = kCells;
  cellGo.transform().SetPosition({2, 0, 0});
  auto& cell = cellGo.AddComponent<CircleCollider2D>();
  cell.radius = 0.5f;
  auto& cardGo = GameObject::Create("Card");
  cardGo.layer = kCards;
  auto& card = cardGo.AddComponent<PolygonCollider2D>();
  card.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
  h.RunFrames(1);

  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, 1 << kCells), &cell);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, 1 << kCards), nullptr) << "another layer";
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, 1 << kCards), &card);
  EXPECT_EQ(Physics2D::OverlapPoint({2.6f, 0}, ~0), nullptr) << "outside the circle";

  // A camera's ray down onto the plane.
  const Ray ray{{2.1f, -0.2f, -10}, {0, 0, 1}};
  const auto hit = Physics2D::GetRayIntersection(ray, 100, 1 << kCells);
  EXPECT_EQ(hit.collider, &cell);
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray, 5, 1 << kCells)) << "too short to reach the plane";

  const auto along = Physics2D::Raycast({-3, 0}, {1, 0}, 10, ~0);
  EXPECT_EQ(along.collider, &card) << "the nearer one";
  EXPECT_NEAR(along.distance, 2.5f, 1e-3f);
  EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}, 10, 1 << kCells).collider, &cell);

  // Switched off, moved and scaled: queries follow the object.
  cell.SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, ~0), nullptr);
  cell.SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, ~0), &cell) << "back where it was";
  cellGo.transform().SetPosition({-2, 1, 0});
  cellGo.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({-2.9f, 1}, 1 << kCells), &cell);
  Destroy(cellGo);
  h.RunFrames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 1}, ~0), nullptr);
}

}  // namespace
}  // namespace engine
